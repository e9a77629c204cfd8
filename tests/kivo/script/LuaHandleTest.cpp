// Handles that keep Lua values alive, over the real Lua 5.1 interpreter.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/script/TLuaObjectWrapper.h"
#include "KivoRavez/script/TScript.h"
#include "tests/kivo/script/LuaTestSupport.h"

namespace {

// Runs each test on an interpreter of its own. The script functions come from luatest::install,
// among them tracked(name), whose value adds "collected name" to trace when Lua collects it.
class LuaHandleTest : public ::testing::Test {
 protected:
  LuaHandleTest() { luatest::install(script, trace); }
  lua_State* L() { return script.GetState(); }
  // Leaves the chunk's one result on top.
  void eval(const char* chunk) {
    ASSERT_EQ(luaL_loadstring(L(), chunk), 0);
    ASSERT_EQ(lua_pcall(L(), 0, 1, 0), 0) << lua_tostring(L(), -1);
  }
  // Runs a full collection, so whatever is unreachable is gone by the time this returns.
  void collect() { lua_gc(L(), LUA_GCCOLLECT, 0); }
  // The value as Lua's tostring gives it.
  std::string text(const TLuaObjectWrapper& handle) {
    lua_getglobal(L(), "tostring");
    handle.Push();
    lua_call(L(), 1, 1);
    // The characters belong to Lua and are sure to last only while the string is on the stack, so
    // they are copied before the pop.
    std::string s = lua_tostring(L(), -1);
    lua_pop(L(), 1);
    return s;
  }

  // Declared before script so that it is destroyed after it: tracked values collected while the
  // interpreter goes away can still write here.
  std::vector<std::string> trace;
  TScript script;
};

TEST_F(LuaHandleTest, AHandleKeepsItsValueUntilItGoes) {
  eval("return tracked('a')");
  // The handle takes the value off the top of the stack. From then on nothing but the handle keeps
  // it alive, which the collection below puts to the test.
  auto* handle = new TLuaObjectWrapper(L());
  EXPECT_EQ(lua_gettop(L()), 0);
  collect();
  EXPECT_TRUE(trace.empty());
  handle->Push();
  EXPECT_EQ(lua_type(L(), -1), LUA_TUSERDATA);
  lua_pop(L(), 1);
  delete handle;
  collect();
  EXPECT_EQ(trace, std::vector<std::string>{"collected a"});
}

TEST_F(LuaHandleTest, HandlesMadeOneFromTheOtherShareTheValue) {
  eval("return {p = tracked('t'), n = 7}");
  auto* first = new TLuaTable(L());
  // Made from first without touching the stack. Each handle must hold the table by itself, as
  // first is deleted while second is still in use.
  auto* second = new TLuaTable(*first);
  first->Push();
  second->Push();
  // Raw equality of tables is identity, so this rules out a copy with equal contents.
  EXPECT_TRUE(lua_rawequal(L(), -1, -2));
  lua_pop(L(), 2);
  delete first;
  collect();
  EXPECT_TRUE(trace.empty());
  second->Push();
  lua_getfield(L(), -1, "n");
  EXPECT_EQ(lua_tointeger(L(), -1), 7);
  lua_pop(L(), 2);
  delete second;
  collect();
  EXPECT_EQ(trace, std::vector<std::string>{"collected t"});
}

TEST_F(LuaHandleTest, GetNextVisitsEveryPairAndKeepsTheStackHeight) {
  struct Case {
    const char* table;
    std::map<std::string, std::string> pairs;
  } cases[] = {
      {"return {}", {}},
      {"return {x = 'one'}", {{"x", "one"}}},
      {"return {'a', 'b', k = 'v', [10] = 'ten', [true] = 'yes'}",
       {{"1", "a"}, {"2", "b"}, {"k", "v"}, {"10", "ten"}, {"true", "yes"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    eval(c.table);
    TLuaTable table(L());
    lua_pushinteger(L(), 99);  // something of the caller's on the stack
    const int height = lua_gettop(L());
    // Lua gives no fixed order for the pairs of a table, so they are gathered in a sorted map,
    // with keys such as 10 and true in their text form.
    std::map<std::string, std::string> seen;
    TLuaObjectWrapper* key = nullptr;
    // The key starts as null to ask for the first pair, and each call moves it on. The caller
    // deletes the values but not the keys. After the last pair both the result and the key are
    // null.
    while (TLuaObjectWrapper* value = table.GetNext(&key)) {
      EXPECT_EQ(lua_gettop(L()), height);
      ASSERT_NE(key, nullptr);
      seen[text(*key)] = text(*value);
      EXPECT_EQ(lua_gettop(L()), height);
      delete value;
    }
    EXPECT_EQ(key, nullptr);
    EXPECT_EQ(lua_gettop(L()), height);
    EXPECT_EQ(seen, c.pairs);
    lua_settop(L(), 0);
  }
}

TEST_F(LuaHandleTest, GlobalTables) {
  script.DoLuaString("config = {speed = 3}; count = 4");
  const int height = lua_gettop(L());
  std::unique_ptr<TLuaTable> config(script.GetGlobalTable("config"));
  ASSERT_NE(config, nullptr);
  config->Push();
  lua_getfield(L(), -1, "speed");
  EXPECT_EQ(lua_tointeger(L(), -1), 3);
  lua_settop(L(), height);
  // A global that is no table and one that does not exist both give null, and neither leaves
  // anything on the stack.
  EXPECT_EQ(script.GetGlobalTable("count"), nullptr);
  EXPECT_EQ(script.GetGlobalTable("missing"), nullptr);
  EXPECT_EQ(lua_gettop(L()), height);
}

// A handle made on a coroutine's state may outlive the coroutine; letting
// go of it afterwards must not touch the collected thread.
// Freed blocks are overwritten, so that touching a collected thread shows.
struct PoisoningAllocator {
  static void* alloc(void* ud, void* ptr, size_t oldSize, size_t newSize) {
    auto* self = static_cast<PoisoningAllocator*>(ud);
    // In Lua's allocator protocol a new size of 0 means free. The block is overwritten before it
    // is passed on, while it may still be written to.
    if (ptr && newSize == 0) std::memset(ptr, 0xDD, oldSize);
    return self->inner(self->innerData, ptr, oldSize, newSize);
  }
  // The allocator the state had before, which does the real work, and the pointer it expects as
  // its first argument.
  lua_Alloc inner;
  void* innerData;
};

TEST_F(LuaHandleTest, AHandleOutlivesTheCoroutineItWasMadeOn) {
  PoisoningAllocator poison;
  poison.inner = lua_getallocf(L(), &poison.innerData);
  lua_setallocf(L(), PoisoningAllocator::alloc, &poison);
  lua_State* thread = lua_newthread(L());
  // The table is made on the coroutine's own stack, so that the handle is built from that state
  // and not from the main one.
  lua_newtable(thread);
  lua_pushinteger(thread, 5);
  lua_setfield(thread, -2, "n");
  auto* handle = new TLuaTable(thread);
  lua_pop(L(), 1);  // the thread object: nothing holds the coroutine now
  collect();
  delete handle;
  collect();
  // The entry is gone from the registry.
  lua_pushlightuserdata(L(), handle);
  // The handle's address serves only as a key here; the deleted object itself is not read.
  lua_rawget(L(), LUA_REGISTRYINDEX);
  EXPECT_TRUE(lua_isnil(L(), -1));
  lua_pop(L(), 1);
  // poison is a local of this test, while the interpreter lives on in the fixture, so the old
  // allocator has to be back before the test returns.
  lua_setallocf(L(), poison.inner, poison.innerData);
}

TEST_F(LuaHandleTest, AutoBlockRestoresTheStack) {
  lua_pushinteger(L(), 1);
  {
    // Leaving the scope drops the 2 and the 3 and brings the height from three back to one, the
    // height at which the block was made.
    LuaAutoBlock block(L());
    lua_pushinteger(L(), 2);
    lua_pushinteger(L(), 3);
  }
  EXPECT_EQ(lua_gettop(L()), 1);
  lua_settop(L(), 0);
}

}  // namespace
