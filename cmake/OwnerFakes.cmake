# Test fakes of the social and economy classes (tests/support/fakes/owners),
# one file per class, for the test, bench and fuzz binaries that link the
# lower layers without the class's owner. libgame.so never links them.
#
# Each set is an object library: linked into a binary, all of it goes in and
# its definitions come before every archive. halvex_link_owner_fakes(), run
# once every target exists, links a set into each executable whose link
# closure holds the set's base layer but not its owner.

set(_owner_fakes ${CMAKE_SOURCE_DIR}/tests/support/fakes/owners)

# _halvex_fake_set(<name> BASE <layer> [OWNER <layer>] SOURCES ...)
function(_halvex_fake_set name)
  cmake_parse_arguments(S "" "BASE;OWNER" "SOURCES" ${ARGN})
  add_library(${name} OBJECT ${S_SOURCES})
  # The base layer's headers and flags without adding it to the link line
  # (every binary it goes into links that layer already).
  foreach(p INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS)
    set_property(TARGET ${name} APPEND PROPERTY ${p} $<TARGET_PROPERTY:${S_BASE},INTERFACE_${p}>)
  endforeach()
  add_dependencies(${name} ${S_BASE})
  if(NOT S_OWNER)
    set(S_OWNER "-")
  endif()
  set_property(GLOBAL APPEND PROPERTY HALVEX_OWNER_FAKE_SETS "${name}|${S_BASE}|${S_OWNER}")
endfunction()

if(TARGET shell)
  # The self-closing window the fakes' windows and some tests build on.
  _halvex_fake_set(closing_window_fakes BASE shell SOURCES
    ${_owner_fakes}/ClosingWindowFake.cpp)
  _halvex_fake_set(economy_fakes BASE shell OWNER economy SOURCES
    ${_owner_fakes}/BankFake.cpp
    ${_owner_fakes}/BuyLivesPopupFake.cpp
    ${_owner_fakes}/DailyRewardFake.cpp
    ${_owner_fakes}/EconomyHooksFake.cpp
    ${_owner_fakes}/RateItWindowFake.cpp
    ${_owner_fakes}/ShowActionFake.cpp
    ${_owner_fakes}/ShowOfferTimeFake.cpp
    ${_owner_fakes}/StoreKitFake.cpp
    ${_owner_fakes}/TStoreFake.cpp
    ${_owner_fakes}/WheelOfFortuneFake.cpp
    ${_owner_fakes}/WindowImageFake.cpp)
  _halvex_fake_set(social_fakes BASE shell OWNER social SOURCES
    ${_owner_fakes}/AskWindowFake.cpp
    ${_owner_fakes}/CelebrationWindowFake.cpp
    ${_owner_fakes}/FBConnectWindowFake.cpp
    ${_owner_fakes}/HelpFriendsWindowFake.cpp
    ${_owner_fakes}/InviteWindow2Fake.cpp
    ${_owner_fakes}/OutrunFake.cpp
    ${_owner_fakes}/OvertakeFake.cpp
    ${_owner_fakes}/PedestalFake.cpp
    ${_owner_fakes}/SocialServicesFake.cpp
    ${_owner_fakes}/StatsInterfaceFake.cpp
    ${_owner_fakes}/TNotificationWindowFake.cpp)
endif()
if(TARGET profile)
  _halvex_fake_set(social_profile_fakes BASE profile OWNER social SOURCES
    ${_owner_fakes}/FacebookAccountFake.cpp
    ${_owner_fakes}/OwnFriendFake.cpp
    ${_owner_fakes}/ProfileStatsFake.cpp)
  _halvex_fake_set(economy_profile_fakes BASE profile OWNER economy SOURCES
    ${_owner_fakes}/StocksFake.cpp)
  _halvex_fake_set(map_profile_fakes BASE profile OWNER map SOURCES
    ${_owner_fakes}/MapSceneFake.cpp)
endif()
if(TARGET map)
  _halvex_fake_set(economy_map_fakes BASE map OWNER economy SOURCES
    ${_owner_fakes}/ComingSoonWindowFake.cpp
    ${_owner_fakes}/EventsWindowFake.cpp)
  _halvex_fake_set(social_map_fakes BASE map OWNER social SOURCES
    ${_owner_fakes}/FriendManagerFake.cpp
    ${_owner_fakes}/FriendRecordFake.cpp
    ${_owner_fakes}/TFacebookFake.cpp)
endif()
if(TARGET match3)
  _halvex_fake_set(social_level_fakes BASE match3 OWNER social SOURCES
    ${_owner_fakes}/FriendManagerScoresFake.cpp
    ${_owner_fakes}/TFacebookAvatarFake.cpp
    ${_owner_fakes}/TopScoresGroupFake.cpp)
  _halvex_fake_set(economy_level_fakes BASE match3 OWNER economy SOURCES
    ${_owner_fakes}/LevelStartReportsFake.cpp)
  _halvex_fake_set(map_level_fakes BASE match3 OWNER map SOURCES
    ${_owner_fakes}/LevelInfoWindowFake.cpp
    ${_owner_fakes}/SceneRoraduFake.cpp)
endif()

# The names of the targets a link item stands for ($<LINK_ONLY:x> and plain
# names).
function(_halvex_link_items out)
  set(items "")
  foreach(item IN LISTS ARGN)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
    list(APPEND items ${item})
  endforeach()
  set(${out} ${items} PARENT_SCOPE)
endfunction()

function(_halvex_link_closure out target)
  set(seen "")
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo t)
    if(NOT TARGET ${t} OR t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(type ${t} TYPE)
    get_target_property(libs ${t} INTERFACE_LINK_LIBRARIES)
    if(NOT libs)
      set(libs "")
    endif()
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(own ${t} LINK_LIBRARIES)
      if(own)
        list(APPEND libs ${own})
      endif()
    endif()
    _halvex_link_items(items ${libs})
    list(APPEND todo ${items})
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(_halvex_executables out dir)
  set(found "")
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "EXECUTABLE")
      list(APPEND found ${t})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _halvex_executables(more ${sub})
    list(APPEND found ${more})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(halvex_link_owner_fakes)
  get_property(sets GLOBAL PROPERTY HALVEX_OWNER_FAKE_SETS)
  if(NOT sets)
    return()
  endif()
  _halvex_executables(exes ${CMAKE_SOURCE_DIR})
  foreach(exe IN LISTS exes)
    _halvex_link_closure(closure ${exe})
    foreach(set IN LISTS sets)
      string(REPLACE "|" ";" parts "${set}")
      list(GET parts 0 name)
      list(GET parts 1 base)
      list(GET parts 2 owner)
      if(base IN_LIST closure AND (owner STREQUAL "-" OR NOT owner IN_LIST closure))
        target_link_libraries(${exe} PRIVATE ${name})
      endif()
    endforeach()
  endforeach()
endfunction()
