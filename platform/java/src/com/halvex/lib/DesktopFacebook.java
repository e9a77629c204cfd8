package com.halvex.lib;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashSet;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * The desktop's local Facebook: one account with its friends, invitable friends and app requests
 * from "desktop_facebook.json". Each call is recorded with its graph path and answered as the
 * event [name, data] a device's Facebook would send, a set number of frames later; friends and
 * requests come in pages whose "next" address leads to the following page.
 */
final class DesktopFacebook {
  private static final String GRAPH = "https://graph.facebook.com/v2.5/";

  /** Hands an answer to the natives a number of frames from now. */
  interface Answers {
    void at(int frames, Runnable due);

    void send(String text);
  }

  private final Answers answers;
  private final DesktopServices.Recorder recorder;
  private Map<?, ?> account;
  private List<?> friends = List.of();
  private int friendsPage = 25;
  private List<?> invitable = List.of();
  private Map<?, ?> requests = Map.of();
  private String login = "yes";
  private int lateFrames = 240;
  private int answerFrames = 1;
  private int dialogFrames = 30;
  private List<?> sendOutcomes = List.of("sent");
  private int sent;
  private int shares;
  private final Set<String> deleted = new HashSet<>();
  private boolean loggedIn;

  DesktopFacebook(Object file, Answers answers, DesktopServices.Recorder recorder) {
    this.answers = answers;
    this.recorder = recorder;
    if (!(file instanceof Map)) return;
    Map<?, ?> m = (Map<?, ?>) file;
    if (m.get("account") instanceof Map) account = (Map<?, ?>) m.get("account");
    if (m.get("friends") instanceof List) friends = (List<?>) m.get("friends");
    if (m.get("invitable") instanceof List) invitable = (List<?>) m.get("invitable");
    if (m.get("requests") instanceof Map) requests = (Map<?, ?>) m.get("requests");
    if (m.get("send_request") instanceof List && !((List<?>) m.get("send_request")).isEmpty())
      sendOutcomes = (List<?>) m.get("send_request");
    String l = Json.string(m, "login");
    if (l != null) login = l;
    friendsPage = Math.max(1, number(m, "friends_page", friendsPage));
    lateFrames = Math.max(0, number(m, "late_frames", lateFrames));
    answerFrames = Math.max(0, number(m, "answer_frames", answerFrames));
    dialogFrames = Math.max(0, number(m, "dialog_frames", dialogFrames));
  }

  private static int number(Map<?, ?> m, String key, int otherwise) {
    Object v = m.get(key);
    return v instanceof Number ? ((Number) v).intValue() : otherwise;
  }

  private void event(int frames, String name, Object data) {
    List<Object> e = new ArrayList<>();
    e.add(name);
    e.add(data);
    String text = Json.write(e);
    answers.at(frames, () -> answers.send(text));
  }

  private static Map<String, Object> object(Object... pairs) {
    Map<String, Object> m = new LinkedHashMap<>();
    for (int i = 0; i + 1 < pairs.length; i += 2) m.put((String) pairs[i], pairs[i + 1]);
    return m;
  }

  private String me() {
    String id = Json.string(account, "id");
    return id == null ? "me" : id;
  }

  // ---- login ----

  void login(String[] permissions, boolean flag) {
    String asked = permissions == null ? "[]" : Arrays.toString(permissions);
    recorder.record("FacebookLogin " + asked + " " + flag);
    boolean yes = account != null && !login.equals("no");
    switch (login) {
      case "never":
        return;  // the dialog never comes back; the game gives up on its own
      case "late":
        answer(lateFrames, yes);
        return;
      default:
        answer(answerFrames, yes);
    }
  }

  private void answer(int frames, boolean yes) {
    String text = Json.write(List.of("Login", object("loginAnswer", yes)));
    answers.at(
        frames,
        () -> {
          loggedIn = yes;
          answers.send(text);
        });
  }

  void logout() {
    recorder.record("FacebookLogout");
    loggedIn = false;
  }

  // ---- the graph ----

  void accountInfo(String path) {
    recorder.record("FacebookGetAccountInfo " + path);
    event(answerFrames, "AccountInfo", loggedIn ? account : object("error", true));
  }

  /** The page a graph path asks for: its "after" cursor "p<N>", else the first. */
  private static int page(String path) {
    int q = path == null ? -1 : path.indexOf('?');
    if (q < 0) return 0;
    for (String part : path.substring(q + 1).split("&")) {
      if (part.startsWith("after=p")) {
        try {
          return Math.max(0, Integer.parseInt(part.substring(7)));
        } catch (NumberFormatException e) {
          return 0;
        }
      }
    }
    return 0;
  }

  /** The path's query without its cursor, for the next page's address. */
  private static String query(String path) {
    int q = path == null ? -1 : path.indexOf('?');
    if (q < 0) return "";
    StringBuilder b = new StringBuilder();
    for (String part : path.substring(q + 1).split("&")) {
      if (part.isEmpty() || part.startsWith("after=")) continue;
      b.append(part).append('&');
    }
    return b.toString();
  }

  void friends(String path) {
    recorder.record("FacebookGetFriends " + path);
    if (!loggedIn) {
      event(answerFrames, "FriendsInfo", object("data", List.of(), "error", true));
      return;
    }
    int p = page(path);
    int from = Math.min(friends.size(), p * friendsPage);
    int to = Math.min(friends.size(), from + friendsPage);
    Map<String, Object> data = object("data", friends.subList(from, to));
    if (to < friends.size())
      data.put(
          "paging",
          object("next", GRAPH + me() + "/friends?" + query(path) + "after=p" + (p + 1)));
    data.put("summary", object("total_count", friends.size()));
    event(answerFrames, "FriendsInfo", data);
  }

  void invitable(String path) {
    recorder.record("FacebookGetInvitablesFriends " + path);
    event(
        answerFrames,
        "InvitableFriends",
        loggedIn ? object("data", invitable) : object("data", List.of(), "error", true));
  }

  void allRequests(String path) {
    recorder.record("FacebookGetAllRequests " + path);
    String p = path == null ? "" : path;
    int slash = p.indexOf('/');
    String who = slash < 0 ? p : p.substring(0, slash);
    String owner = who.isEmpty() || who.equals("me") || who.equals(me()) ? "me" : who;
    if (!loggedIn) {
      event(answerFrames, "Requests", object("owner", owner, "error", true));
      return;
    }
    Object listed = requests.get(owner);
    List<?> pages = listed instanceof List ? (List<?>) listed : List.of();
    int n = page(p);
    List<Object> data = new ArrayList<>();
    if (n < pages.size() && pages.get(n) instanceof List)
      for (Object r : (List<?>) pages.get(n)) {
        String id = Json.string(r, "id");
        if (id == null || !deleted.contains(id)) data.add(r);
      }
    Map<String, Object> answer = object("owner", owner, "data", data);
    if (n + 1 < pages.size())
      answer.put(
          "paging",
          object(
              "next",
              GRAPH + (owner.equals("me") ? me() : owner) + "/apprequests?" + query(p) + "after=p"
                  + (n + 1)));
    event(answerFrames, "Requests", answer);
  }

  void deleteRequest(String id) {
    recorder.record("FacebookDeleteRequest " + id);
    if (id != null) deleted.add(id);
    event(answerFrames, "DeleteRequest", object("id", id));
  }

  /** The request dialog: sent, "canceled" or "error" in the file's turn. */
  void sendRequest(String text) {
    recorder.record("FacebookSendRequest " + text);
    Object outcome = sendOutcomes.get(sent++ % sendOutcomes.size());
    Map<String, Object> answer;
    if ("canceled".equals(outcome)) answer = object("canceled", true);
    else if ("error".equals(outcome)) answer = object("error", true);
    else answer = object("request", String.format("90000000000%04d", sent));
    event(dialogFrames, "SendRequest", answer);
  }

  void publishWithGraph(String text) {
    recorder.record("FacebookPublishWithGraph " + text);
    String post = me() + "_" + String.format("80000000000%04d", ++shares);
    event(dialogFrames, "Share", object("success", true, "post_id", post));
  }
}
