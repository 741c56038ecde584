"use strict";
// The voting page of the Kelvora networked vote. Everything the host sends is put on the
// page as text (textContent), never as markup.
(function () {
  var TOKEN_KEY = "kelvoraVoteToken";
  var MARKS = ["①", "②", "③", "④", "⑤", "⑥", "⑦", "⑧", "⑨", "◎"];
  var SCREENS = ["connecting", "waiting", "number", "voting", "sending", "thanks", "already", "ended", "full", "unknown"];
  // Screens after which the page no longer tries to reach the host.
  var FINAL = { ended: true, full: true, unknown: true };

  var socket = null;
  var screen = "connecting";
  var items = [];
  var current = 0;
  var choices = [];
  var chosen = -1;
  var pendingVote = null;
  var attempts = 0;
  var retryTimer = null;
  // One student, one vote: the host asks for the student's number before the vote.
  var roll = false;
  var numbered = false;

  function $(id) { return document.getElementById(id); }

  function show(name) {
    screen = name;
    SCREENS.forEach(function (s) { $(s).hidden = s !== name; });
    if (FINAL[name]) $("banner").hidden = true;
  }

  function storedToken() {
    try { return window.sessionStorage.getItem(TOKEN_KEY) || ""; } catch (e) { return ""; }
  }

  function storeToken(token) {
    try {
      if (token) window.sessionStorage.setItem(TOKEN_KEY, token);
      else window.sessionStorage.removeItem(TOKEN_KEY);
    } catch (e) { /* a browser without storage still votes, it only cannot resume */ }
  }

  function send(message) {
    if (socket && socket.readyState === WebSocket.OPEN) socket.send(JSON.stringify(message));
  }

  function connect() {
    retryTimer = null;
    if (socket) return;
    var ws = new WebSocket("ws://" + window.location.host + "/ws");
    socket = ws;
    ws.onopen = function () {
      var token = storedToken();
      send(token ? { type: "hello", token: token } : { type: "hello" });
    };
    ws.onmessage = function (event) {
      var message;
      try { message = JSON.parse(event.data); } catch (e) { return; }
      if (message && typeof message.type === "string") receive(message);
    };
    ws.onclose = function () {
      if (socket === ws) socket = null;
      if (!FINAL[screen]) retry();
    };
  }

  // Waits longer after each failed try, so a whole class does not knock at once.
  function retry() {
    if (retryTimer !== null) return;
    $("banner").hidden = false;
    var delay = Math.min(10000, 500 * Math.pow(2, attempts)) * (0.75 + Math.random() * 0.5);
    attempts = Math.min(attempts + 1, 10);
    retryTimer = window.setTimeout(connect, delay);
  }

  function receive(message) {
    switch (message.type) {
      case "welcome":
        attempts = 0;
        $("banner").hidden = true;
        if (typeof message.token === "string") storeToken(message.token);
        if (typeof message.version === "string") $("version").textContent = "Kelvora " + message.version;
        roll = message.roll === true;
        numbered = message.numbered === true;
        if (screen === "connecting") show("waiting");
        break;
      case "content":
        if (!Array.isArray(message.items)) return;
        items = message.items;
        if (screen === "connecting" || screen === "waiting") {
          $("waitingText").textContent = "곧 투표를 시작합니다. (투표 개수 : " + items.length + "개)";
          show("waiting");
        }
        break;
      case "start":
        if (screen === "sending" && pendingVote) send({ type: "vote", answers: pendingVote });
        else if (screen !== "voting" && screen !== "number") startVoting(false);
        break;
      case "numberOk":
        numbered = true;
        startVoting(false);
        break;
      case "numberRefused":
        numbered = false;
        pendingVote = null;
        askNumber(typeof message.reason === "string" ? message.reason : "");
        break;
      case "thanks":
        pendingVote = null;
        show("thanks");
        break;
      case "already":
        pendingVote = null;
        show("already");
        break;
      case "refused":
        pendingVote = null;
        startVoting(true);
        break;
      case "end":
        show("ended");
        break;
      case "full":
        show("full");
        break;
      case "unknown":
        storeToken("");
        show("unknown");
        break;
    }
  }

  function askNumber(reason) {
    $("numberRefusedText").textContent = reason;
    $("numberRefusedText").hidden = !reason;
    $("numberBox").value = "";
    show("number");
  }

  function sendNumber() {
    var number = $("numberBox").value.trim();
    if (number) send({ type: "number", number: number });
  }

  function startVoting(refused) {
    if (items.length === 0) return;
    if (roll && !numbered) {
      askNumber("");
      return;
    }
    choices = [];
    current = 0;
    $("refusedText").hidden = !refused;
    show("voting");
    showItem();
  }

  function showItem() {
    var item = items[current] || {};
    var answers = Array.isArray(item.answers) ? item.answers : [];
    chosen = -1;
    $("itemLabel").textContent = (current + 1) + " / " + items.length;
    $("question").textContent = String(item.question || "");
    var list = $("answers");
    while (list.firstChild) list.removeChild(list.firstChild);
    answers.slice(0, MARKS.length).forEach(function (text, index) {
      var button = document.createElement("button");
      button.type = "button";
      button.className = "answer";
      button.setAttribute("aria-pressed", "false");
      var mark = document.createElement("span");
      mark.className = "mark";
      mark.textContent = MARKS[index];
      var label = document.createElement("span");
      label.textContent = String(text);
      button.appendChild(mark);
      button.appendChild(label);
      button.addEventListener("click", function () { choose(index); });
      list.appendChild(button);
    });
    var next = $("next");
    next.textContent = current + 1 < items.length ? "다음 ▷" : "투표하기";
    next.disabled = true;
  }

  function choose(index) {
    chosen = index;
    var buttons = $("answers").children;
    for (var i = 0; i < buttons.length; i++) buttons[i].setAttribute("aria-pressed", i === index ? "true" : "false");
    $("next").disabled = false;
  }

  function next() {
    if (chosen < 0) return;
    choices[current] = chosen;
    current += 1;
    if (current < items.length) {
      showItem();
      return;
    }
    pendingVote = choices.slice();
    show("sending");
    send({ type: "vote", answers: pendingVote });
  }

  $("next").addEventListener("click", next);
  $("numberButton").addEventListener("click", sendNumber);
  $("numberBox").addEventListener("keydown", function (event) {
    if (event.key === "Enter") sendNumber();
  });
  $("rejoin").addEventListener("click", function () {
    show("connecting");
    if (socket) socket.close();
    else connect();
  });
  // A phone that wakes up tries at once instead of waiting out its back-off.
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "visible" && !socket && !FINAL[screen]) {
      if (retryTimer !== null) window.clearTimeout(retryTimer);
      connect();
    }
  });
  connect();
})();
