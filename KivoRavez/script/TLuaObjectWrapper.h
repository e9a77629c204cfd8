// Handles that keep Lua values alive from native code. A handle stores its
// value in the registry under its own address, so it must stay at one address
// for its whole life: it is made on the heap or as a local, never moved.
#pragma once

#include <lua.hpp>

// One Lua value held in the registry.
class TLuaObjectWrapper {
 public:
  // Pops the value on top of the state's stack and holds it.
  explicit TLuaObjectWrapper(lua_State* state);
  // Holds the same value as the other handle, under this handle's own key.
  TLuaObjectWrapper(const TLuaObjectWrapper& other);
  TLuaObjectWrapper& operator=(const TLuaObjectWrapper&) = delete;
  // Lets go of the value, so that it can be collected.
  virtual ~TLuaObjectWrapper();

  // Pushes the value onto the handle's state.
  void Push() const;
  lua_State* GetState() const { return mState; }

 private:
  void Store(lua_State* from);

  lua_State* mState;
  // Where the registry entry is released: the main state, which outlives the
  // coroutine a handle may have been made on.
  lua_State* mOwner;
};

// A handle to a table, which can be iterated.
class TLuaTable : public TLuaObjectWrapper {
 public:
  explicit TLuaTable(lua_State* state);
  explicit TLuaTable(const TLuaObjectWrapper& other);
  ~TLuaTable() override;

  // One step of iteration. *key is null to start, afterwards the key handle
  // the previous call stored there (this call destroys it). Answers the next
  // value's handle (the caller owns it) and stores its key's handle through
  // key; at the end answers null and stores null. The stack keeps its height.
  TLuaObjectWrapper* GetNext(TLuaObjectWrapper** key);

  // Hands the handle to the script that owns its state, which deletes it at
  // its next step. For native functions called from Lua whose table handle
  // must outlive the call but not the script's next step.
  static void DeferDelete(TLuaTable* table);
};

// A handle to a function.
class TLuaFunction : public TLuaObjectWrapper {
 public:
  explicit TLuaFunction(lua_State* state);
  explicit TLuaFunction(const TLuaObjectWrapper& other);
  ~TLuaFunction() override;
};

// Sets the stack back to the height it had when the guard was made.
class LuaAutoBlock {
 public:
  explicit LuaAutoBlock(lua_State* state) : mState(state), mTop(lua_gettop(state)) {}
  ~LuaAutoBlock() { lua_settop(mState, mTop); }
  int Height() const { return mTop; }
  LuaAutoBlock(const LuaAutoBlock&) = delete;
  LuaAutoBlock& operator=(const LuaAutoBlock&) = delete;

 private:
  lua_State* mState;
  int mTop;
};

namespace Kivo {
namespace lua {

// Records the state as the main state of its interpreter, which handles made
// on any of its coroutines release their values through.
void SetMainState(lua_State* state);
// The main state recorded for the state's interpreter, or the state itself.
lua_State* MainState(lua_State* state);

}  // namespace lua
}  // namespace Kivo
