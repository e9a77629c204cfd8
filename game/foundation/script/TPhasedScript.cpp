/*
 * Runs scripts made of several Lua chunks, one chunk per call of Run, and carries their parameters
 * from one to the next. TScriptsManager makes a new thread for each phase; Run writes the
 * parameters into it as the global _params, executes the chunk and reads _params back. RunScript
 * starts a script and queues it under a run id while phases remain, and ResumeScript runs the next
 * phase for that id. TScriptedObjectState keeps scripts by priority and posts them as messages to
 * a widget.
 */
#include "game/foundation/script/TPhasedScript.h"

#include <memory>
#include <pugixml.hpp>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/script/TLuaObjectWrapper.h"
#include "KivoRavez/script/TScript.h"
#include "KivoRavez/widgets/WidgetManager.h"

// ---- TPhasedScript ----

TPhasedScript::TPhasedScript() { Init(); }

TPhasedScript::~TPhasedScript() { delete mParams; }

// Rewinds the script and empties its parameters but keeps its phases. mParams must be null or a
// valid tree on entry, since it is deleted here.
void TPhasedScript::Init() {
  mNextPhase = 0;
  mRunning = false;
  mCopy = false;
  delete mParams;
  mParams = new TLuaTableWrapper;
  // GetLuaCode writes "name = value", so this name is what makes the generated code an assignment
  // to the global _params.
  mParams->SetNodeName("_params");
}

void TPhasedScript::AddPhase(const str& chunk) { mPhases.push_back(chunk); }

// Text of the node itself becomes the first phase, ahead of those from its phase children. A node
// with neither gives null; otherwise the caller owns the result.
TPhasedScript* TPhasedScript::ReadXmlNode(pugi::xml_node* node) {
  if (!node) return nullptr;
  TPhasedScript* script = nullptr;
  const std::string text = node->text().get();
  if (!text.empty()) {
    script = new TPhasedScript;
    script->AddPhase(text);
  }
  for (pugi::xml_node phase = node->child("phase"); phase; phase = phase.next_sibling("phase")) {
    if (!script) script = new TPhasedScript;
    script->AddPhase(str(phase.text().get()));
  }
  if (script) script->mCopy = std::string(node->attribute("copy").value()) == "yes";
  return script;
}

TPhasedScript* TPhasedScript::Clone() const {
  auto* copy = new TPhasedScript;
  copy->mPhases = mPhases;
  copy->mNextPhase = mNextPhase;
  copy->mRunning = mRunning;
  copy->mCopy = mCopy;
  // The constructor has already made an empty tree, which has to go before the pointer is
  // replaced.
  delete copy->mParams;
  copy->mParams = mParams->Clone();
  copy->mParams->SetNodeName("_params");
  return copy;
}

namespace {

int breakGlobal(lua_State* L) {
  static_cast<TPhasedScript*>(lua_touserdata(L, lua_upvalueindex(1)))->Break();
  return 0;
}

}  // namespace

void TPhasedScript::InjectParams(TScript* thread) {
  lua_State* L = thread->GetState();
  // The closure carries a bare pointer and no ownership, so _break may be called only while this
  // script exists.
  lua_pushlightuserdata(L, this);
  lua_pushcclosure(L, breakGlobal, 1);
  lua_setglobal(L, "_break");
  thread->DoLuaString(mParams->GetLuaCode().c_str(), -1, 0);
}

void TPhasedScript::ExtractParams(TScript* thread) {
  std::unique_ptr<TLuaTable> table(thread->GetGlobalTable("_params"));
  delete mParams;
  mParams = TLuaTableWrapper::ConvertLuaTable(table.get());
  // The new tree replaces the old one whole, so entries the phase removed are gone. Its root comes
  // without a name and needs this one for the next InjectParams.
  mParams->SetNodeName("_params");
}

bool TPhasedScript::Run(TScript* thread) {
  if (mNextPhase >= mPhases.size()) {  // nothing left (a script without phases)
    mNextPhase = 0;
    mRunning = false;
    return false;
  }
  auto phase = mPhases.begin();
  std::advance(phase, mNextPhase);
  // Advanced before the chunk runs, so that a _break inside it has the last word: with three
  // phases, _break in the first sets mNextPhase to 3 and the test below ends the script.
  ++mNextPhase;
  InjectParams(thread);
  thread->DoLuaString(phase->c_str(), -1, 0);
  ExtractParams(thread);
  mRunning = true;
  // After the last phase the script is rewound, so it can be started again; true tells the caller
  // to keep it for a resume.
  if (mNextPhase >= mPhases.size()) {
    mNextPhase = 0;
    mRunning = false;
    return false;
  }
  return true;
}

void TPhasedScript::Break() { mNextPhase = static_cast<unsigned>(mPhases.size()); }

// ---- TScriptedObjectState, TScriptedObject ----

TScriptedObjectState::~TScriptedObjectState() {
  for (auto& list : mScripts)
    for (TPhasedScript* s : list) delete s;
}

void TScriptedObjectState::LoadScript(unsigned priority, TPhasedScript* script) {
  // An accepted script belongs to this state, whose destructor deletes it. One refused for its
  // priority stays with the caller.
  if (priority < 6 && script) mScripts[priority].push_back(script);
}

void TScriptedObjectState::SendScripts(unsigned priority, Kivo::Widget* target) {
  if (priority >= 6) return;
  for (TPhasedScript* s : mScripts[priority]) ScriptManagerMessage::Send(s, target);
}

bool TScriptedObjectState::StateEnter(Kivo::Widget* target) {
  SendScripts(0, target);
  return true;
}

TScriptedObject::~TScriptedObject() {
  for (TScriptedObjectState* s : mStates) delete s;
}

// ---- TScriptsManager ----

TScriptsManager::~TScriptsManager() {
  delete mScript;
  mScript = nullptr;
  // The queue owns only the clones made by RunScript; other scripts belong to whoever loaded them.
  for (auto& [id, script] : mQueue)
    if (script->IsCopy()) delete script;
  mQueue.clear();
}

void TScriptsManager::CInit() {
  // RunScript and ResumeScript do nothing until this has been called; a repeated call keeps the
  // existing script.
  if (!mScript) mScript = new TScript;
}

TScript* TScriptsManager::NewPhaseThread() {
  TScript* thread = mScript->NewThread(0);
  if (!thread) return nullptr;
  // Episode files may come with a content update: their phases get no way
  // to run other files from the disk. A new thread opens the base library
  // again, so this follows every one.
  lua_State* L = thread->GetState();
  for (const char* name : {"dofile", "loadfile"}) {
    lua_pushnil(L);
    lua_setglobal(L, name);
  }
  return thread;
}

void TScriptsManager::RunScript(TPhasedScript* script) {
  if (!script || !mScript || script->IsRunning()) return;
  // A copy script never runs itself: each start runs a clone of its own.
  if (script->IsCopy()) script = script->Clone();
  std::unique_ptr<TScript> thread(NewPhaseThread());
  if (!thread) return;
  mCurrentRunId = GenerateUniqueId();
  // A RunScript or ResumeScript entered during the phase would change the member, so the queue key
  // is kept in a local.
  const unsigned runId = mCurrentRunId;
  // A clone that ends in its first phase never reaches the queue, so nothing else would delete it.
  if (script->Run(thread.get()))
    AddToQueue(runId, script);
  else if (script->IsCopy())
    delete script;
}

void TScriptsManager::ResumeScript(unsigned runId) {
  if (!mScript) return;
  std::unique_ptr<TScript> thread(NewPhaseThread());
  if (!thread) return;
  mCurrentRunId = runId;
  auto it = mQueue.find(runId);
  // An unknown id runs nothing. RemoveFromQueue looks the id up again, so it does not depend on
  // the queue being unchanged after the phase.
  if (it != mQueue.end() && !it->second->Run(thread.get())) RemoveFromQueue(runId);
  mCurrentRunId = 0;
}

void TScriptsManager::RemoveFromQueue(unsigned runId) {
  auto it = mQueue.find(runId);
  if (it == mQueue.end()) return;
  if (it->second->IsCopy()) delete it->second;
  mQueue.erase(it);
}

// ---- ScriptManagerMessage ----

ScriptManagerMessage::ScriptManagerMessage(TPhasedScript* script, Kivo::Widget* target)
    : TMessage(0, std::string()), mScript(script) {
  mTarget = target;
}

// script must really point to a TPhasedScript, as the cast from void checks nothing. The message
// is deleted here only when there is no widget manager to post it to.
void ScriptManagerMessage::Send(void* script, Kivo::Widget* target) {
  Kivo::WidgetManager* wm = Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetWidgetManager() : nullptr;
  auto* message = new ScriptManagerMessage(static_cast<TPhasedScript*>(script), target);
  if (wm) wm->PostWindowMessage(message);
  else delete message;
}
