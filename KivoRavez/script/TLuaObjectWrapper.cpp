#include "KivoRavez/script/TLuaObjectWrapper.h"

#include "KivoRavez/script/TScript.h"
#include "halvex/core/MPTK.h"

namespace Kivo {
namespace lua {
namespace {

// The registry key of the main state: this variable's address.
char gMainStateKey;

}  // namespace

void SetMainState(lua_State* state) {
  lua_pushlightuserdata(state, &gMainStateKey);
  lua_pushlightuserdata(state, state);
  lua_rawset(state, LUA_REGISTRYINDEX);
}

lua_State* MainState(lua_State* state) {
  lua_pushlightuserdata(state, &gMainStateKey);
  lua_rawget(state, LUA_REGISTRYINDEX);
  lua_State* main = static_cast<lua_State*>(lua_touserdata(state, -1));
  lua_pop(state, 1);
  return main ? main : state;
}

}  // namespace lua
}  // namespace Kivo

TLuaObjectWrapper::TLuaObjectWrapper(lua_State* state)
    : mState(state), mOwner(Kivo::lua::MainState(state)) {
  Store(state);
}

TLuaObjectWrapper::TLuaObjectWrapper(const TLuaObjectWrapper& other)
    : mState(other.mState), mOwner(other.mOwner) {
  other.Push();
  Store(mState);
}

TLuaObjectWrapper::~TLuaObjectWrapper() {
  lua_pushlightuserdata(mOwner, this);
  lua_pushnil(mOwner);
  lua_rawset(mOwner, LUA_REGISTRYINDEX);
}

void TLuaObjectWrapper::Store(lua_State* from) {
  lua_pushlightuserdata(from, this);
  lua_insert(from, -2);
  lua_rawset(from, LUA_REGISTRYINDEX);
}

void TLuaObjectWrapper::Push() const {
  lua_pushlightuserdata(mState, const_cast<TLuaObjectWrapper*>(this));
  lua_rawget(mState, LUA_REGISTRYINDEX);
}

// --- tables ----------------------------------------------------------------

TLuaTable::TLuaTable(lua_State* state) : TLuaObjectWrapper(state) {}
TLuaTable::TLuaTable(const TLuaObjectWrapper& other) : TLuaObjectWrapper(other) {}
TLuaTable::~TLuaTable() = default;

namespace {

// lua_next inside a protected call: a key the table no longer holds raises
// an error, which must not end the process.
int protectedNext(lua_State* L) {
  if (lua_type(L, 1) != LUA_TTABLE) return 0;
  lua_settop(L, 2);
  return lua_next(L, 1) ? 2 : 0;
}

}  // namespace

TLuaObjectWrapper* TLuaTable::GetNext(TLuaObjectWrapper** key) {
  lua_State* L = GetState();
  LuaAutoBlock block(L);
  lua_pushcfunction(L, protectedNext);
  Push();
  if (*key) {
    (*key)->Push();
    delete *key;
    *key = nullptr;
  } else {
    lua_pushnil(L);
  }
  if (lua_pcall(L, 2, LUA_MULTRET, 0) != 0 || lua_gettop(L) < block.Height() + 2) return nullptr;
  TLuaObjectWrapper* value = new TLuaObjectWrapper(L);
  *key = new TLuaObjectWrapper(L);
  return value;
}

void TLuaTable::DeferDelete(TLuaTable* table) {
  if (!table) return;
  lua_State* L = table->GetState();
  LuaAutoBlock block(L);
  lua_getglobal(L, "_SCRIPT");
  TScript* script =
      lua_islightuserdata(L, -1) ? static_cast<TScript*>(lua_touserdata(L, -1)) : nullptr;
  if (script) {
    script->DeferDeleteTable(table);
  } else {
    // Without an owner there is no next step to delete it at; the caller may
    // still be using it, so it stays.
    MPTK::logMessage("TLuaTable::DeferDelete: no script owns this state; the table is kept");
  }
}

// --- functions -------------------------------------------------------------

TLuaFunction::TLuaFunction(lua_State* state) : TLuaObjectWrapper(state) {}
TLuaFunction::TLuaFunction(const TLuaObjectWrapper& other) : TLuaObjectWrapper(other) {}
TLuaFunction::~TLuaFunction() = default;
