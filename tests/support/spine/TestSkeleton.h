// A small skeleton and its atlas, written out in full so the expected poses
// can be worked out by hand: three bones, region, mesh, weighted-mesh and
// bounding-box slots, two skins and three animations (deliberately not in
// alphabetical order).
#pragma once

namespace spinetest {

// One 64x64 page. "body" is packed turned; "arm-red" is the red skin's arm.
inline const char* const kAtlas = R"(
figure.png
size: 64,64
format: RGBA8888
filter: Linear,Linear
repeat: none
arm
  rotate: false
  xy: 0, 0
  size: 20, 10
  orig: 20, 10
  offset: 0, 0
  index: -1
body
  rotate: true
  xy: 20, 0
  size: 16, 16
  orig: 16, 16
  offset: 0, 0
  index: -1
cape
  rotate: false
  xy: 0, 32
  size: 32, 32
  index: -1
arm-red
  rotate: false
  xy: 40, 0
  size: 20, 10
  index: -1
)";

// Setup pose: body at (10, 20) under the root, arm at (5, 0) under the body,
// turned 90 degrees and stretched twice along its length.
inline const char* const kSkeleton = R"({
"skeleton": { "width": 64, "height": 64 },
"bones": [
  { "name": "root" },
  { "name": "body", "parent": "root", "x": 10, "y": 20 },
  { "name": "arm", "parent": "body", "x": 5, "rotation": 90, "scaleX": 2 }
],
"slots": [
  { "name": "cape", "bone": "body", "attachment": "cape" },
  { "name": "body", "bone": "body", "attachment": "body", "color": "ffffffff" },
  { "name": "arm", "bone": "arm", "attachment": "arm" },
  { "name": "strap", "bone": "body", "attachment": "strap" },
  { "name": "hitbox", "bone": "body", "attachment": "hitbox" },
  { "name": "empty", "bone": "root" }
],
"skins": {
  "default": {
    "cape": { "cape": { "type": "mesh", "uvs": [0, 0, 1, 0, 0, 1],
                        "triangles": [0, 1, 2], "vertices": [0, 0, 10, 0, 0, 10], "hull": 3 } },
    "body": { "body": { "width": 16, "height": 16 } },
    "arm": { "arm": { "width": 20, "height": 10 } },
    "strap": { "strap": { "type": "skinnedmesh", "path": "cape", "uvs": [0, 0, 1, 0, 1, 1],
                          "triangles": [0, 1, 2],
                          "vertices": [1, 1, 0, 0, 1,   1, 2, 10, 0, 1,   2, 1, 0, 0, 0.5, 2, 0, 0, 0.5] } },
    "hitbox": { "hitbox": { "type": "boundingbox", "vertices": [-8, -8, 8, -8, 8, 8, -8, 8] } }
  },
  "red": {
    "arm": { "arm": { "path": "arm-red", "width": 20, "height": 10 } }
  }
},
"animations": {
  "idle": {
    "bones": {
      "body": {
        "rotate": [ { "time": 0, "angle": 0 }, { "time": 2, "angle": 40 } ],
        "translate": [ { "time": 0, "x": 0, "y": 0 }, { "time": 2, "x": 10, "y": -4 } ]
      }
    }
  },
  "hit": {
    "bones": {
      "body": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 0.5, "angle": -30 } ] },
      "arm": { "scale": [ { "time": 0, "x": 1, "y": 1 }, { "time": 0.5, "x": 2, "y": 3 } ] }
    }
  },
  "blink": {
    "bones": {
      "arm": { "rotate": [ { "time": 0, "angle": 0, "curve": "stepped" },
                           { "time": 1, "angle": 90, "curve": [0.3333333, 0, 0.6666667, 0] },
                           { "time": 2, "angle": 170 } ] },
      "body": { "rotate": [ { "time": 0, "angle": 170 }, { "time": 1, "angle": -170 } ] }
    },
    "slots": {
      "body": {
        "color": [ { "time": 0, "color": "ffffffff" }, { "time": 1, "color": "00000080" } ],
        "attachment": [ { "time": 0, "name": "body" }, { "time": 0.5, "name": null } ]
      }
    }
  }
}
})";

}  // namespace spinetest
