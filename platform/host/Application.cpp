/*
 * Tracks the current application through its constructor and destructor; destruction also purges
 * the script engines.
 */
#include "host/Application.h"

#include <android/log.h>

namespace host {
namespace {

Application* gApplication = nullptr;

}  // namespace

Application::Application() {
  if (gApplication)
    __android_log_print(ANDROID_LOG_WARN, "host", "a second application replaces the first");
  gApplication = this;
}

Application::~Application() {
  // A replaced application must leave its successor's pointer alone.
  if (gApplication == this) gApplication = nullptr;
  ScriptEngineManager::purge();
}

Application* Application::getInstance() { return gApplication; }

}  // namespace host
