// Phased scripts: a list of Lua chunks run one at a time. Each phase starts
// timed work and returns; the end of a resumable task runs the next phase.
// The phases of one run share the table "_params", written back into the
// Lua state before each phase and read out after it.
#pragma once

#include <list>
#include <map>

#include "KivoRavez/tasks/TMessage.h"
#include "game/foundation/script/TLuaTableWrapper.h"

class TScript;

namespace pugi {
class xml_node;
}
namespace Kivo {
class Widget;
}

class TPhasedScript {
 public:
  TPhasedScript();
  ~TPhasedScript();
  TPhasedScript(const TPhasedScript&) = delete;
  TPhasedScript& operator=(const TPhasedScript&) = delete;

  void Init();
  void AddPhase(const str& chunk);
  // The node's own text as one phase, or its "phase" children; null when it
  // has neither. The caller owns the result.
  static TPhasedScript* ReadXmlNode(pugi::xml_node* node);
  TPhasedScript* Clone() const;
  // Runs the next phase; true while phases remain.
  bool Run(TScript* thread);
  void InjectParams(TScript* thread);
  void ExtractParams(TScript* thread);
  void Break();

  bool IsRunning() const { return mRunning; }
  bool IsCopy() const { return mCopy; }
  void SetCopy(bool copy) { mCopy = copy; }
  const std::list<str>& GetPhases() const { return mPhases; }
  TLuaTableWrapper* GetParams() { return mParams; }

 private:
  std::list<str> mPhases;
  unsigned mNextPhase = 0;
  bool mRunning = false;
  bool mCopy = false;
  TLuaTableWrapper* mParams = nullptr;
};

class TScriptedObjectState {
 public:
  TScriptedObjectState() = default;
  ~TScriptedObjectState();
  TScriptedObjectState(const TScriptedObjectState&) = delete;
  TScriptedObjectState& operator=(const TScriptedObjectState&) = delete;

  void LoadScript(unsigned priority, TPhasedScript* script);
  void SendScripts(unsigned priority, Kivo::Widget* target);
  bool StateEnter(Kivo::Widget* target);

  const std::list<TPhasedScript*>& GetScripts(unsigned priority) const { return mScripts[priority]; }

 private:
  std::list<TPhasedScript*> mScripts[6];
};

class TScriptedObject {
 public:
  explicit TScriptedObject(const str& name) : mName(name) {}
  ~TScriptedObject();
  TScriptedObject(const TScriptedObject&) = delete;
  TScriptedObject& operator=(const TScriptedObject&) = delete;

  void SetFirstState(const str& name) { mFirstState = name; }
  void AddState(TScriptedObjectState* state) { mStates.push_back(state); }

 private:
  std::list<TScriptedObjectState*> mStates;
  str mFirstState;
  str mName;
};

class TScriptsManager {
 public:
  TScriptsManager() = default;
  ~TScriptsManager();
  TScriptsManager(const TScriptsManager&) = delete;
  TScriptsManager& operator=(const TScriptsManager&) = delete;

  void CInit();
  void RunScript(TPhasedScript* script);
  void ResumeScript(unsigned runId);
  unsigned GenerateUniqueId() { return ++mRunIds; }
  void AddToQueue(unsigned runId, TPhasedScript* script) { mQueue[runId] = script; }
  void RemoveFromQueue(unsigned runId);

  TScript* GetScript() { return mScript; }
  unsigned GetCurrentRunId() const { return mCurrentRunId; }
  const std::map<unsigned, TPhasedScript*>& GetQueue() const { return mQueue; }

 private:
  TScript* NewPhaseThread();

  TScript* mScript = nullptr;
  std::map<unsigned, TPhasedScript*> mQueue;
  unsigned mCurrentRunId = 0;
  unsigned mRunIds = 0;
};

class ScriptManagerMessage : public TMessage {
 public:
  ScriptManagerMessage(TPhasedScript* script, Kivo::Widget* target);

  // Posts a message for the target; its OnMessage runs the script.
  static void Send(void* script, Kivo::Widget* target);

  str mKind = "GenericScript";
  TPhasedScript* mScript;
};
