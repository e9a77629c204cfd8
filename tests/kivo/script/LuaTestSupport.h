// A script with the fixture functions the game's own scripts define
// ("GetClosure", "_ALERT", a yielding "wait") and a native "record" that
// appends its text to a list the test reads.
#pragma once

#include <lua.hpp>

#include <string>
#include <vector>

#include "KivoRavez/script/TScript.h"

namespace luatest {

constexpr const char* kFixture = R"(
function GetClosure(f, ...)
  local args, n = {...}, select('#', ...)
  return function() return f(unpack(args, 1, n)) end
end
function _ALERT(message) record('alert: ' .. tostring(message)) return message end
function wait(passes) for i = 1, passes or 1 do coroutine.yield() end end
-- A value that records when it is collected.
function tracked(name)
  local p = newproxy(true)
  getmetatable(p).__gc = function() record('collected ' .. name) end
  return p
end
)";

inline int record(lua_State* L) {
  auto* list = static_cast<std::vector<std::string>*>(lua_touserdata(L, lua_upvalueindex(1)));
  list->push_back(luaL_checkstring(L, 1));
  return 0;
}

// Installs "record" writing into `list`, then runs the fixture.
inline void install(TScript& script, std::vector<std::string>& list) {
  lua_State* L = script.GetState();
  lua_pushlightuserdata(L, &list);
  lua_pushcclosure(L, record, 1);
  lua_setglobal(L, "record");
  script.DoLuaString(kFixture);
}

}  // namespace luatest
