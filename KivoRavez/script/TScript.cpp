#include "KivoRavez/script/TScript.h"

#include "KivoRavez/script/TLuaObjectWrapper.h"
#include "halvex/core/MPTK.h"

const char* const TScript::mDefaultLuaPath = "?.lua;scripts/?.lua;../?.lua;../../?.lua";

namespace {

void logLuaError(const char* text) {
  MPTK::logMessage("TScript: Lua error: %s", text ? text : "(error object is not a string)");
}

// The message handler of every protected call: logs the error and leaves
// its message as the call's error value.
int errorHandler(lua_State* L) {
  logLuaError(lua_tostring(L, 1));
  lua_settop(L, 1);
  return 1;
}

// lua_pcall with the handler pushed below the function and removed again.
int protectedCall(lua_State* L, int nargs, int nresults) {
  const int handler = lua_gettop(L) - nargs;
  lua_pushcfunction(L, errorHandler);
  lua_insert(L, handler);
  const int status = lua_pcall(L, nargs, nresults, handler);
  lua_remove(L, handler);
  return status;
}

void openLibrary(lua_State* L, lua_CFunction open, const char* name) {
  lua_pushcclosure(L, open, 0);
  lua_pushstring(L, name);
  lua_call(L, 1, 0);
}

// Scripts load Lua files only: no package.loadlib, no C searchers.
void removeNativeLoaders(lua_State* L) {
  lua_getglobal(L, LUA_LOADLIBNAME);
  if (lua_istable(L, -1)) {
    lua_pushnil(L);
    lua_setfield(L, -2, "loadlib");
    lua_pushstring(L, "");
    lua_setfield(L, -2, "cpath");
    lua_getfield(L, -1, "loaders");
    if (lua_istable(L, -1)) {
      // The package library's searchers are, in order: preload, Lua files,
      // C libraries and C roots.
      for (int i = static_cast<int>(lua_objlen(L, -1)); i > 2; --i) {
        lua_pushnil(L);
        lua_rawseti(L, -2, i);
      }
    }
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
}

}  // namespace

TScript::TScript(lua_State* state) : TAnimTask(nullptr), mState(state) {
  Pause();
  if (!mState) {
    mState = luaL_newstate();
    if (!mState) {
      MPTK::logMessage("TScript: cannot create a Lua state");
      return;
    }
    Kivo::lua::SetMainState(mState);
    lua_pushlightuserdata(mState, this);
    lua_setglobal(mState, "_SCRIPT");
  }
  LuaInit();
  SetLuaPath(mDefaultLuaPath);
}

TScript::~TScript() {
  DestroyChild();
  CleanTables();
  if (mState) {
    // Handles must go before the state they live in.
    DeleteDeferredTables();
    lua_gc(mState, LUA_GCCOLLECT, 0);
    lua_close(mState);
    mState = nullptr;
  }
}

void TScript::LuaInit() {
  if (!mState) return;
  openLibrary(mState, luaopen_base, "");
  openLibrary(mState, luaopen_package, LUA_LOADLIBNAME);
  openLibrary(mState, luaopen_table, LUA_TABLIBNAME);
  openLibrary(mState, luaopen_string, LUA_STRLIBNAME);
  removeNativeLoaders(mState);
}

void TScript::SetLuaPath(const std::string& path) {
  if (path == mLuaPath) return;
  mLuaPath = path;
  if (mState) {
    // Set as a value, never built into source text: a quote in the path
    // stays part of the path.
    LuaAutoBlock block(mState);
    lua_getglobal(mState, LUA_LOADLIBNAME);
    if (lua_istable(mState, -1)) {
      lua_pushlstring(mState, path.data(), path.size());
      lua_setfield(mState, -2, "path");
    }
  }
  if (mChild) mChild->SetLuaPath(path);
}

lua_State* TScript::GetState() {
  TScript* script = this;
  while (script->mChild) script = script->mChild;
  return script->mState;
}

bool TScript::CoroutineWaiting() {
  lua_State* L = GetState();
  return L && lua_status(L) == LUA_YIELD;
}

TLuaThread* TScript::NewThread(int) {
  if (!mState) return nullptr;
  lua_State* thread = lua_newthread(mState);
  TLuaThread* script = new TLuaThread(mState, thread);
  // Opening the libraries on the thread set the shared package.path back to
  // the default; the path this script was given stays in force.
  script->SetLuaPath(mLuaPath);
  return script;
}

void TScript::DeferDeleteTable(TLuaTable* table) { mDeferredTables.push_back(table); }

void TScript::DeleteDeferredTables() {
  // A handle's destructor runs no Lua code, so none is added meanwhile.
  for (TLuaTable* table : mDeferredTables) delete table;
  mDeferredTables.clear();
}

void TScript::CleanTables() {
  if (!mState) return;
  lua_State* L = GetState();
  LuaAutoBlock block(L);
  lua_getglobal(L, "_SCRIPT");
  if (lua_islightuserdata(L, -1))
    if (TScript* owner = static_cast<TScript*>(lua_touserdata(L, -1)))
      owner->DeleteDeferredTables();
}

void TScript::DestroyChild() {
  delete mChild;
  mChild = nullptr;
}

int TScript::Resume(int nargs) {
  CleanTables();
  if (mChild) {
    const int status = mChild->Resume(nargs);
    if (status != LUA_YIELD) DestroyChild();
    return status;
  }
  // The main state is no coroutine: without one there is nothing to resume.
  if (!mState || !IsThread()) return 0;
  const int status = lua_resume(mState, nargs);
  if (status > LUA_YIELD) {
    logLuaError(lua_tostring(mState, -1));
    lua_pop(mState, 1);
  }
  return status;
}

bool TScript::Animate() {
  if (Resume(0) != LUA_YIELD) {
    Pause();
    DestroyChild();
  }
  if (!CoroutineWaiting()) {
    Pause();
    DestroyChild();
  }
  return true;
}

bool TScript::InjectFunction() {
  lua_State* L = GetState();
  if (L) lua_pop(L, 1);
  return false;
}

int TScript::RunFunction(int nargs, int nresults) {
  lua_State* L = GetState();
  if (!L) return LUA_ERRMEM;
  CleanTables();
  if (CoroutineWaiting() && nresults <= 1) {
    // Bind the function and its arguments into a closure on the waiting
    // thread.
    lua_getglobal(L, "GetClosure");
    lua_insert(L, lua_gettop(L) - nargs - 1);
    const int status = protectedCall(L, nargs + 1, 1);
    if (status != 0) return status;
    TLuaFunction closure(L);
    closure.Push();
    if (InjectFunction()) return 0;
    closure.Push();
    nargs = 0;
  }
  const int status = protectedCall(L, nargs, nresults);
  if (status != 0) return status;
  if (!CoroutineWaiting() && nresults == 1 && lua_isfunction(L, -1)) {
    if (IsPaused()) SetDelay(0, RepeatFromLastRun);
    DestroyChild();
    mChild = NewThread(0);
    if (mChild) {
      lua_xmove(L, mChild->mState, 1);
      // A failure destroys the child; its message was logged and dropped.
      Resume(0);
    }
  }
  return 0;
}

void TScript::DoLuaString(const char* text, int length, int nresults) {
  lua_State* L = GetState();
  if (!L || !text) return;
  const size_t size = length < 0 ? std::char_traits<char>::length(text) : size_t(length);
  const int before = lua_gettop(L);
  if (luaL_loadbuffer(L, text, size, text) != 0) {
    logLuaError(lua_tostring(L, -1));
  } else {
    RunFunction(0, nresults == 0 ? 1 : nresults);
  }
  // With no results asked for, the one value left (a result, or an error
  // message) is dropped; a result that became a coroutine left nothing.
  if (nresults == 0 && lua_gettop(L) > before) lua_pop(L, 1);
}

TLuaTable* TScript::GetGlobalTable(const char* name) {
  if (!mState || !name) return nullptr;
  LuaAutoBlock block(mState);
  lua_getglobal(mState, name);
  if (!lua_istable(mState, -1)) return nullptr;
  return new TLuaTable(mState);
}

// --- coroutine threads -----------------------------------------------------

TLuaThread::TLuaThread(lua_State* parent, lua_State* thread)
    : TScript(thread), mThreadRef(new TLuaObjectWrapper(parent)) {}

TLuaThread::~TLuaThread() {
  // Only the top-level script closes the state; a thread lets go of its
  // coroutine, children first.
  DestroyChild();
  CleanTables();
  delete mThreadRef;
  mThreadRef = nullptr;
  mState = nullptr;
}
