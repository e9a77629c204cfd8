package com.halvex.lib;

import java.nio.file.Path;
import java.nio.file.Paths;

/**
 * A store process that buys one product and is killed (SIGKILL) the moment its answer reaches the
 * natives: what it charged must be found by the next start. Arguments: the store file, the
 * app-data folder, the product id.
 */
public final class KilledAfterCharge {
  public static void main(String[] args) throws Exception {
    Path appData = Paths.get(args[1]);
    DesktopServices store =
        new DesktopServices(
            Paths.get(args[0]),
            null,
            appData.resolve(DesktopLedger.FILE),
            new DesktopServices.Natives() {
              @Override
              public void facebookMessage(String text) {}

              @Override
              public void purchaseData(String status, String data) {
                System.out.println(status + " " + data);
                System.out.flush();
                try {
                  new ProcessBuilder("kill", "-KILL", Long.toString(ProcessHandle.current().pid()))
                      .start()
                      .waitFor();
                  Thread.sleep(60000);
                } catch (Exception e) {
                  // killed before this matters
                }
              }

              @Override
              public void productDetails(String json) {}
            },
            line -> {});
    store.purchase(args[2]);
    Thread.sleep(60000);
    System.exit(3);  // never reached when the kill worked
  }
}
