package com.halvex.lib;

import com.halvex.host.HostRenderer;
import java.io.File;
import java.io.FileOutputStream;
import java.util.ArrayList;
import java.util.List;
import java.util.zip.ZipEntry;
import java.util.zip.ZipOutputStream;

// A test activity: implements the start-up methods, lacks FlipBackBuffer and
// the device queries, and throws from SetContentView.
public class HalvexActivity {
  static final List<String> seen = new ArrayList<>();
  static String obbPath = "";
  static int failures = 0;

  public native void nativeHalvexActivityInit();
  public native void nativeHalvexActivityKill();

  public String GetObbFullPathName() {
    seen.add("GetObbFullPathName");
    return obbPath;
  }

  public void SetProgressBar() {
    seen.add("SetProgressBar after " + TickProbe.calls());
  }

  public void SetContentView() {
    seen.add("SetContentView");
    throw new IllegalStateException("no content view on this device");
  }

  static void check(boolean ok, String what) {
    if (!ok) {
      System.err.println("FAILED: " + what);
      failures++;
    } else {
      System.out.println("ok: " + what);
    }
  }

  static void checkEquals(Object expected, Object actual, String what) {
    check(expected.equals(actual), what + ": expected <" + expected + "> got <" + actual + ">");
  }

  public static void main(String[] args) throws Exception {
    File dir = File.createTempFile("ticktest", "");
    dir.delete();
    dir.mkdirs();
    File obb = new File(dir, "main.obb");
    try (ZipOutputStream zip = new ZipOutputStream(new FileOutputStream(obb))) {
      zip.putNextEntry(new ZipEntry("from/obb.txt"));
      zip.write("inside the expansion archive".getBytes("UTF-8"));
      zip.closeEntry();
    }
    obbPath = obb.getAbsolutePath();

    System.loadLibrary("ticktest");
    HalvexActivity activity = new HalvexActivity();
    HostRenderer renderer = new HostRenderer();
    activity.nativeHalvexActivityInit();
    renderer.nativeInit(1920, 1080);

    check(!TickProbe.resourceExists("from/obb.txt"), "no archive before the first tick");
    renderer.MyTick();
    checkEquals("construct,Init,Start", TickProbe.calls(), "first tick: create, Init, Start");
    check(TickProbe.resourceExists("from/obb.txt"), "first tick mounts the expansion archive");
    checkEquals("[GetObbFullPathName, SetProgressBar after construct,Init,Start, SetContentView]",
        seen.toString(), "bridge start-up after Init and Start; the throw did not escape");

    renderer.MyTick();
    checkEquals("construct,Init,Start,deltaLoop", TickProbe.calls(), "second tick runs a frame");
    renderer.MyTick();
    checkEquals("construct,Init,Start,deltaLoop,deltaLoop", TickProbe.calls(), "third tick");

    TickProbe.requestQuit();
    renderer.MyTick();
    checkEquals("construct,Init,Start,deltaLoop,deltaLoop,End,destroy", TickProbe.calls(),
        "after quit one tick ends and deletes the application");
    renderer.MyTick();
    renderer.MyTick();
    checkEquals("construct,Init,Start,deltaLoop,deltaLoop,End,destroy", TickProbe.calls(),
        "later ticks do nothing");

    activity.nativeHalvexActivityKill();
    activity.nativeHalvexActivityKill();  // the second finds no reference
    obb.delete();
    dir.delete();
    if (failures > 0) {
      System.err.println(failures + " check(s) failed");
      System.exit(1);
    }
    System.out.println("all checks passed");
  }
}
