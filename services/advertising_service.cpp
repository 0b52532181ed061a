/*
 * Turns the advertising enums into fixed text for log lines. The switches have no default, so a
 * compiler that warns about unhandled enumerators can point at a newly added one. The results are
 * string literals: they stay valid for the whole run and are not freed.
 */
#include "services/advertising_service.h"

const char* errorName(AdInitError error) {
  switch (error) {
    case AdInitError::INVALID_GAME_ID: return "INVALID_GAME_ID";
    case AdInitError::INTERNAL_ERROR: return "INTERNAL_ERROR";
  }
  // Reached by a number cast to the enum that matches no enumerator.
  return "UNKNOWN";
}

const char* errorName(AdLoadError error) {
  switch (error) {
    case AdLoadError::NOT_INITIALIZED: return "NOT_INITIALIZED";
    case AdLoadError::INVALID_UNIT: return "INVALID_UNIT";
    case AdLoadError::NO_FILL: return "NO_FILL";
    case AdLoadError::INTERNAL_ERROR: return "INTERNAL_ERROR";
  }
  return "UNKNOWN";
}

const char* errorName(AdShowError error) {
  switch (error) {
    case AdShowError::NOT_INITIALIZED: return "NOT_INITIALIZED";
    case AdShowError::INVALID_UNIT: return "INVALID_UNIT";
    case AdShowError::NOT_READY: return "NOT_READY";
    case AdShowError::ALREADY_SHOWING: return "ALREADY_SHOWING";
    case AdShowError::PLAYER_ERROR: return "PLAYER_ERROR";
  }
  return "UNKNOWN";
}

const char* completionName(AdShowCompletion state) {
  switch (state) {
    case AdShowCompletion::SKIPPED: return "SKIPPED";
    case AdShowCompletion::COMPLETED: return "COMPLETED";
    case AdShowCompletion::UNKNOWN: return "UNKNOWN";
  }
  // Same text as the UNKNOWN enumerator, so a log line cannot tell the two apart.
  return "UNKNOWN";
}
