// SPDX-License-Identifier: MIT
// Opens xterm.js in the theme's colours and joins it to the server's
// pseudo-terminal: binary frames carry the bytes both ways, text frames (JSON)
// carry the page's geometry and the buffer text the server asks for.
(function () {
  "use strict";
  var query = new URLSearchParams(location.search);
  var term = new window.XtermTerminal({
    cols: 80,
    rows: 25,
    fontFamily: "DejaVu Sans Mono",
    fontSize: 15,
    scrollback: 0,
    theme: {
      foreground: query.get("fore"),
      background: query.get("back"),
      cursor: query.get("fore"),
    },
  });
  term.open(document.getElementById("terminal"));
  term.focus();

  // The browser's own menu would open at the right press and take its release.
  document.addEventListener("contextmenu", function (event) { event.preventDefault(); });

  var socket = new WebSocket("ws://" + location.host + "/pty");
  socket.binaryType = "arraybuffer";
  var decoder = new TextDecoder("utf-8");
  var encoder = new TextEncoder();

  function send(message) {
    if (socket.readyState === WebSocket.OPEN) socket.send(JSON.stringify(message));
  }

  // The screen element's place in the page, and the page's place on the X
  // screen as a mouse event tells it (screen minus client coordinates).
  var origin = null;
  function sendGeometry() {
    var screen = term.element.querySelector(".xterm-screen") || term.element;
    var box = screen.getBoundingClientRect();
    send({
      type: "geometry",
      origin: origin,
      screen: [box.left, box.top, box.width, box.height],
      inner: [window.innerWidth, window.innerHeight],
    });
  }
  document.addEventListener("mousemove", function (event) {
    var seen = [event.screenX - event.clientX, event.screenY - event.clientY];
    if (origin === null || origin[0] !== seen[0] || origin[1] !== seen[1]) {
      origin = seen;
      sendGeometry();
    }
  }, true);

  // The rows on screen as xterm.js holds them, trailing blanks left out.
  function bufferText() {
    var buffer = term._core.buffer;
    var rows = [];
    for (var r = 0; r < term.rows; r++) rows.push(buffer.translateBufferLineToString(buffer.ydisp + r, true));
    return rows.join("\n");
  }

  term.on("data", function (data) {
    if (socket.readyState === WebSocket.OPEN) socket.send(encoder.encode(data));
  });
  socket.onopen = sendGeometry;
  socket.onmessage = function (event) {
    if (typeof event.data !== "string") {
      term.write(decoder.decode(new Uint8Array(event.data), {stream: true}));
      return;
    }
    var message = JSON.parse(event.data);
    if (message.type === "buffer") {
      // After what was written so far has been parsed: 3.8.1 parses in a later task.
      setTimeout(function () { send({type: "buffer", id: message.id, text: bufferText()}); }, 0);
    }
  };
})();
