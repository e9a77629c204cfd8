// The host application delegate: the single object told when the game goes
// to the background and returns.
#pragma once

namespace host {

class Application {
 public:
  Application();  // registers itself as the process's application
  virtual ~Application();
  static Application* getInstance();

  virtual bool applicationDidFinishLaunching() { return true; }
  virtual void applicationDidEnterBackground() {}
  virtual void applicationWillEnterForeground() {}
};

// The host's script-engine manager: nothing is scripted at this level.
struct ScriptEngineManager {
  static void purge() {}
};

}  // namespace host
