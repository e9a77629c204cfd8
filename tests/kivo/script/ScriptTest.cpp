// Scripts as timed tasks over the real Lua 5.1 interpreter: coroutines
// resumed once per task pass, chunks run on a waiting thread, errors, the
// libraries a script gets and where its modules may come from.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/script/TLuaObjectWrapper.h"
#include "KivoRavez/script/TScript.h"
#include "KivoRavez/tasks/TTask.h"
#include "tests/kivo/script/LuaTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using Trace = std::vector<std::string>;

// The script sits in a task list, as it does in a widget's.
class ScriptTest : public ::testing::Test {
 protected:
  ScriptTest() : script(new TScript) {
    tasks.AdoptTask(script);
    luatest::install(*script, trace);
  }
  void pass() { tasks.DoAll(TTask::ContextUpdate); }
  int height() { return lua_gettop(script->GetState()); }
  // Compiles the chunk on the innermost state and runs it with one result.
  int run(const char* chunk) {
    EXPECT_EQ(luaL_loadstring(script->GetState(), chunk), 0);
    return script->RunFunction(0, 1);
  }
  size_t logged(const std::string& text) {
    size_t n = 0;
    for (const std::string& line : log.lines())
      if (line.find(text) != std::string::npos) ++n;
    return n;
  }

  testsupport::LogCapture log;
  Trace trace;
  TTaskList tasks;
  TScript* script;  // owned by the list
};

TEST_F(ScriptTest, AReturnedFunctionBecomesAThreadResumedOncePerPass) {
  EXPECT_TRUE(script->IsPaused());  // a new script does not run
  const int before = height();
  script->DoLuaString(
      "return function() for i = 1, 3 do record('step ' .. i) wait() end record('done') end");
  EXPECT_EQ(height(), before);
  ASSERT_NE(script->GetChild(), nullptr);
  EXPECT_TRUE(script->GetChild()->IsThread());
  EXPECT_TRUE(script->CoroutineWaiting());
  EXPECT_FALSE(script->IsPaused());
  EXPECT_EQ(trace, (Trace{"step 1"}));  // resumed once at once

  const Trace afterPass[] = {
      {"step 1", "step 2"},
      {"step 1", "step 2", "step 3"},
      {"step 1", "step 2", "step 3", "done"},
      {"step 1", "step 2", "step 3", "done"},
  };
  for (const Trace& expected : afterPass) {
    pass();
    EXPECT_EQ(trace, expected);
  }
  EXPECT_EQ(script->GetChild(), nullptr);
  EXPECT_FALSE(script->CoroutineWaiting());
  EXPECT_TRUE(script->IsPaused());
  EXPECT_EQ(tasks.GetCount(), 1u);  // the task stays, paused
}

TEST_F(ScriptTest, AChunkRunWhileACoroutineWaitsRunsOnTheWaitingThread) {
  script->DoLuaString(
      "return function() co = coroutine.running() record('started') wait(2) record('resumed') "
      "end");
  TScript* waiting = script->GetChild();
  ASSERT_NE(waiting, nullptr);
  ASSERT_TRUE(script->CoroutineWaiting());

  // A chunk that itself returns a function: bound by GetClosure and called
  // on the waiting thread, its result does not replace the coroutine.
  script->DoLuaString(
      "record('chunk on the waiting thread: ' .. tostring(coroutine.running() == co)) "
      "return function() record('never') end");
  // A function with arguments reaches the waiting thread bound with them.
  lua_State* L = script->GetState();
  ASSERT_EQ(luaL_loadstring(L, "local a, b = ... record('arguments ' .. a .. b)"), 0);
  lua_pushstring(L, "x");
  lua_pushstring(L, "y");
  EXPECT_EQ(script->RunFunction(2, 0), 0);
  EXPECT_EQ(script->GetChild(), waiting);
  EXPECT_TRUE(script->CoroutineWaiting());

  pass();
  pass();
  EXPECT_EQ(trace,
            (Trace{"started", "chunk on the waiting thread: true", "arguments xy", "resumed"}));
  EXPECT_EQ(script->GetChild(), nullptr);
  EXPECT_TRUE(script->IsPaused());
}

// A thread made with NewThread runs its own coroutines, nested under it, as
// the game's phased scripts use it; resuming goes to the innermost.
TEST_F(ScriptTest, ThreadsNestAndResumeFromTheInnermost) {
  std::unique_ptr<TLuaThread> thread(script->NewThread(0));
  ASSERT_NE(thread, nullptr);
  EXPECT_TRUE(thread->IsThread());
  EXPECT_FALSE(script->IsThread());
  lua_State* L = thread->GetState();
  ASSERT_EQ(luaL_loadstring(L, "return function() record('inner 1') wait() record('inner 2') end"),
            0);
  EXPECT_EQ(thread->RunFunction(0, 1), 0);
  TScript* inner = thread->GetChild();
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(thread->GetState(), inner->GetState());
  EXPECT_TRUE(thread->CoroutineWaiting());
  EXPECT_FALSE(script->CoroutineWaiting());  // the script's own state runs nothing
  EXPECT_EQ(thread->Resume(0), 0);
  EXPECT_EQ(thread->GetChild(), nullptr);
  EXPECT_EQ(trace, (Trace{"inner 1", "inner 2"}));

  // A thread destroyed while its coroutine waits takes the coroutine along.
  ASSERT_EQ(luaL_loadstring(L, "return function() wait() record('never') end"), 0);
  EXPECT_EQ(thread->RunFunction(0, 1), 0);
  ASSERT_TRUE(thread->CoroutineWaiting());
  thread.reset();
  lua_gc(script->GetState(), LUA_GCCOLLECT, 0);
  pass();
  EXPECT_EQ(trace, (Trace{"inner 1", "inner 2"}));
}

// A script that keeps injected closures for later, as the game's phased
// scripts do.
class KeepingScript : public TScript {
 public:
  bool InjectFunction() override {
    kept.reset(new TLuaFunction(GetState()));
    return true;
  }
  std::unique_ptr<TLuaFunction> kept;
};

TEST(ScriptInjection, AScriptMayTakeTheClosureInstead) {
  Trace trace;
  KeepingScript script;
  luatest::install(script, trace);
  script.DoLuaString("return function() wait() end");
  ASSERT_TRUE(script.CoroutineWaiting());
  lua_State* L = script.GetState();
  const int before = lua_gettop(L);
  ASSERT_EQ(luaL_loadstring(L, "record('injected ' .. ...)"), 0);
  lua_pushstring(L, "later");
  EXPECT_EQ(script.RunFunction(1, 0), 0);
  EXPECT_TRUE(trace.empty());  // taken, not called
  EXPECT_EQ(lua_gettop(L), before);
  ASSERT_NE(script.kept, nullptr);
  script.kept->Push();
  ASSERT_EQ(lua_pcall(L, 0, 0, 0), 0);
  EXPECT_EQ(trace, (Trace{"injected later"}));
  script.kept.reset();
}

TEST_F(ScriptTest, AnErrorInACoroutineDestroysItsThread) {
  struct Case {
    const char* what;
    const char* chunk;
    int passes;  // before the error
    const char* message;
  } cases[] = {
      {"first resume", "return function() error('boom on the first resume') end", 0,
       "boom on the first resume"},
      {"later resume", "return function() wait() record('woke') error('boom later') end", 1,
       "boom later"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    EXPECT_EQ(run(c.chunk), 0);  // the coroutine's failure is not the call's
    EXPECT_EQ(script->GetChild() != nullptr, c.passes > 0);
    for (int i = 0; i < c.passes; ++i) pass();
    EXPECT_EQ(script->GetChild(), nullptr);
    pass();
    EXPECT_TRUE(script->IsPaused());
    EXPECT_EQ(logged(std::string("TScript: Lua error: ") + "[string"), 1u);
    EXPECT_EQ(logged(c.message), 1u);
  }
}

// The handler of a protected call is a real function: a failing chunk runs
// once and its error is logged, whatever stands at the bottom of the stack.
TEST_F(ScriptTest, AFailingChunkRunsOnceAndItsErrorIsLogged) {
  struct Case {
    const char* what;
    const char* bottom;  // pushed first, nullptr for an empty stack
  } cases[] = {
      {"empty stack", nullptr},
      {"a number at the bottom", "return 5"},
      {"a function at the bottom", "return function() record('used as handler') end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    trace.clear();
    lua_State* L = script->GetState();
    lua_settop(L, 0);
    if (c.bottom) {
      ASSERT_EQ(luaL_loadstring(L, c.bottom), 0);
      ASSERT_EQ(lua_pcall(L, 0, 1, 0), 0);
    }
    const int before = height();
    script->DoLuaString("record('chunk ran') error('the chunk fails')");
    EXPECT_EQ(trace, Trace{"chunk ran"});
    EXPECT_EQ(logged("the chunk fails"), 1u);
    EXPECT_EQ(logged("error in error handling"), 0u);
    EXPECT_EQ(height(), before);
    // RunFunction answers the status and leaves the message.
    EXPECT_EQ(run("error('again')"), LUA_ERRRUN);
    EXPECT_NE(std::string(lua_tostring(L, -1)).find("again"), std::string::npos);
    lua_settop(L, before);
  }
  log.clear();
  script->DoLuaString("this is not Lua");
  EXPECT_EQ(logged("TScript: Lua error: "), 1u);
  EXPECT_EQ(height(), 1);  // the bottom value of the last case only
}

TEST_F(ScriptTest, DoLuaStringLeavesNothingBehind) {
  const char* chunks[] = {
      "x = 1", "return 1, 2",
      "return function() record('ran to its end') end",  // a coroutine that ends at once
      "return function() wait() end",                    // one that waits
  };
  for (const char* chunk : chunks) {
    SCOPED_TRACE(chunk);
    const int before = lua_gettop(script->GetState());
    lua_State* L = script->GetState();
    script->DoLuaString(chunk);
    EXPECT_EQ(lua_gettop(L), before);
  }
  EXPECT_EQ(trace, Trace{"ran to its end"});
}

int keep(lua_State* L) {
  lua_settop(L, 1);
  TLuaTable::DeferDelete(new TLuaTable(L));
  return 0;
}

TEST_F(ScriptTest, DeferredTablesGoAtTheNextResume) {
  lua_register(script->GetState(), "keep", keep);
  script->DoLuaString(
      "return function() keep({p = tracked('deferred')}) wait() record('resumed') end");
  lua_gc(script->GetState(), LUA_GCCOLLECT, 0);
  EXPECT_EQ(trace, Trace{});  // the deferred handle holds the table
  pass();
  lua_gc(script->GetState(), LUA_GCCOLLECT, 0);
  EXPECT_EQ(trace, (Trace{"resumed", "collected deferred"}));
}

TEST_F(ScriptTest, OnlyTheFourLibrariesAreOpen) {
  struct Case {
    const char* expression;
    const char* value;
  } cases[] = {
      {"type(string.format)", "function"},
      {"type(table.insert)", "function"},
      {"type(coroutine.yield)", "function"},
      {"type(require)", "function"},
      {"type(io)", "nil"},
      {"type(os)", "nil"},
      {"type(debug)", "nil"},
      {"type(math)", "nil"},
      {"type(loadlib)", "nil"},
      {"type(package.loadlib)", "nil"},
      {"#package.loaders", "2"},
      {"package.cpath", ""},
      {"package.path", TScript::mDefaultLuaPath},
  };
  for (const Case& c : cases) {
    trace.clear();
    script->DoLuaString((std::string("record(tostring(") + c.expression + "))").c_str());
    EXPECT_EQ(trace, Trace{c.value}) << c.expression;
  }
}

// A real C module, built at test time: a state with every library loads it;
// a script's state refuses it clearly.
TEST_F(ScriptTest, ScriptsCannotLoadNativeCode) {
  testsupport::TempDir dir;
  ASSERT_TRUE(testsupport::writeFile(dir.file("probe.c"),
                                     "#include <lua.h>\n"
                                     "int luaopen_probe(lua_State* L) {\n"
                                     "  lua_pushboolean(L, 1);\n"
                                     "  lua_setglobal(L, \"probe_loaded\");\n"
                                     "  return 0;\n"
                                     "}\n"));
  ASSERT_EQ(testsupport::run("cc -shared -fPIC $(pkg-config --cflags lua5.1) -o " +
                             testsupport::shellQuote(dir.file("probe.so")) + " " +
                             testsupport::shellQuote(dir.file("probe.c"))),
            0);
  const std::string cpath = "package.cpath = '" + dir.path() + "/?.so' ";
  {
    lua_State* full = luaL_newstate();
    luaL_openlibs(full);
    ASSERT_EQ(luaL_dostring(full, (cpath + "require 'probe'").c_str()), 0)
        << lua_tostring(full, -1);
    lua_getglobal(full, "probe_loaded");
    EXPECT_TRUE(lua_toboolean(full, -1));
    lua_close(full);
  }
  script->DoLuaString((cpath +
                       "local ok, err = pcall(require, 'probe') record(tostring(ok)) record(err) "
                       "ok, err = pcall(function() return package.loadlib('" +
                       dir.path() +
                       "/probe.so', 'luaopen_probe') end) "
                       "record(tostring(ok)) record(err) record(tostring(probe_loaded))")
                          .c_str());
  ASSERT_EQ(trace.size(), 5u);
  EXPECT_EQ(trace[0], "false");
  EXPECT_NE(trace[1].find("module 'probe' not found"), std::string::npos) << trace[1];
  EXPECT_EQ(trace[1].find(".so"), std::string::npos) << trace[1];  // no C searcher looked
  EXPECT_EQ(trace[2], "false");
  EXPECT_NE(trace[3].find("attempt to call field 'loadlib' (a nil value)"), std::string::npos)
      << trace[3];
  EXPECT_EQ(trace[4], "nil");
}

TEST_F(ScriptTest, ThePackagePathIsAValueNeverSource) {
  testsupport::TempDir dir;
  ASSERT_TRUE(testsupport::writeFile(dir.file("greet.lua"),
                                     "return {hello = function() return 'hi' end}\n"));
  struct Case {
    std::string path;
  } cases[] = {
      {dir.path() + "/?.lua"},
      {dir.path() + "/?.lua;x' injected = true --"},
      {"a]]..'b\\';injected=true;--"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    trace.clear();
    script->SetLuaPath(c.path);
    EXPECT_EQ(script->GetLuaPath(), c.path);
    script->DoLuaString("record(package.path) record(tostring(injected))");
    EXPECT_EQ(trace, (Trace{c.path, "nil"}));
  }
  // The same path again changes nothing, even what a script set since.
  script->SetLuaPath(dir.path() + "/?.lua");
  script->DoLuaString("package.path = 'set by a script'");
  script->SetLuaPath(dir.path() + "/?.lua");
  trace.clear();
  script->DoLuaString("record(package.path)");
  EXPECT_EQ(trace, Trace{"set by a script"});

  // Modules load through the path, also after a coroutine's thread was made.
  script->SetLuaPath(dir.path() + "/?.lua;");
  trace.clear();
  script->DoLuaString("return function() record(require('greet').hello()) wait() end");
  script->DoLuaString("record(package.path)");
  EXPECT_EQ(trace, (Trace{"hi", dir.path() + "/?.lua;"}));
}

}  // namespace
