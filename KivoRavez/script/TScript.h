// A Lua 5.1 interpreter state run as a timed task. A chunk that returns a
// function starts it as a coroutine on a thread of its own, resumed once at
// once and then once per pass of the task list the script is in, until it
// ends. A chunk run while a coroutine waits is bound with its arguments by the
// scripts' own "GetClosure" and called on the waiting thread.
//
// Scripts may come from downloads, so the state opens only the base, package,
// table and string libraries, and the package library loads Lua files only:
// package.loadlib and the C searchers are removed. Errors are logged with the
// line "TScript: Lua error: <text>".
#pragma once

#include <lua.hpp>

#include <string>
#include <vector>

#include "KivoRavez/tasks/TAnimTask.h"

class TLuaObjectWrapper;
class TLuaTable;
class TLuaThread;

class TScript : public TAnimTask {
 public:
  static const char* const mDefaultLuaPath;

  // Null makes a new interpreter whose global "_SCRIPT" is this script;
  // a given state (a coroutine's) is used as it is. Either way the task is
  // paused: a new script does not run until a chunk starts a coroutine.
  explicit TScript(lua_State* state = nullptr);
  ~TScript() override;

  // Resumes the coroutine; pauses the task once it is over. Always true.
  bool Animate() override;
  // How a closure reaches a waiting script: the value is on top of the
  // stack. The base pops it and answers false (the closure is then called
  // at once on the waiting thread).
  virtual bool InjectFunction();
  // Resumes the innermost coroutine with nargs values; answers the Lua
  // status. An error's message is logged and dropped.
  virtual int Resume(int nargs);
  virtual bool IsThread() const { return false; }

  void LuaInit();
  void SetLuaPath(const std::string& path);
  const std::string& GetLuaPath() const { return mLuaPath; }
  // The state of the innermost coroutine (this script's own without one).
  lua_State* GetState();
  bool CoroutineWaiting();
  // A coroutine thread on this script's state; the caller owns it.
  TLuaThread* NewThread(int unused = 0);
  TLuaThread* GetChild() const { return mChild; }
  void DeferDeleteTable(TLuaTable* table);
  void CleanTables();
  // Calls the function below its nargs arguments on top of GetState()'s
  // stack. 0 on success, else the Lua status with the error message left on
  // top. A returned function (nresults 1, no coroutine waiting) becomes the
  // new coroutine.
  int RunFunction(int nargs, int nresults);
  // Compiles and runs the text (length -1: all of it) with nresults results;
  // 0 asks for one and drops it, or the error message.
  void DoLuaString(const char* text, int length = -1, int nresults = 0);
  // The global of that name when it is a table, else null; the caller owns
  // the handle.
  TLuaTable* GetGlobalTable(const char* name);

 protected:
  // Deletes this script's deferred table handles.
  void DeleteDeferredTables();
  void DestroyChild();

  lua_State* mState = nullptr;
  TLuaThread* mChild = nullptr;
  std::vector<TLuaTable*> mDeferredTables;
  std::string mLuaPath;
};

// A coroutine of a script: a TScript on a Lua thread, which its registry
// handle keeps from being collected.
class TLuaThread : public TScript {
 public:
  // The thread object on top of parent's stack is taken by the handle.
  TLuaThread(lua_State* parent, lua_State* thread);
  ~TLuaThread() override;
  bool IsThread() const override { return true; }

 private:
  TLuaObjectWrapper* mThreadRef;
};
