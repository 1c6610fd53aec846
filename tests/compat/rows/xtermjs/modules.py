# SPDX-License-Identifier: MIT
"""xterm.js for the browser, from Debian's node-xterm modules.

Debian's browser build of xterm.js 3.8.1 (libjs-xterm) is a stub that only
requires "./public/Terminal", so the page gets the CommonJS modules of
node-xterm instead, joined into one script with a small require() of its own.
"""

import os
import re

XTERM_LIB = "/usr/share/nodejs/xterm/lib"
_REQUIRE = re.compile(r'require\("(\.{1,2}/[^"]+)"\)')

_LOADER = """(function () {
  var sources = {}, cache = {};
  function resolve(from, name) {
    var parts = from.split("/").slice(0, -1);
    name.split("/").forEach(function (p) {
      if (p === "..") parts.pop(); else if (p !== ".") parts.push(p);
    });
    return parts.join("/");
  }
  function load(id) {
    if (cache[id]) return cache[id].exports;
    var module = cache[id] = {exports: {}};
    sources[id](module.exports, function (name) { return load(resolve(id, name)); }, module);
    return module.exports;
  }
%s
  window.XtermTerminal = load("public/Terminal").Terminal;
})();
"""


def bundle(lib=XTERM_LIB):
    """The script that defines window.XtermTerminal: every module that
    public/Terminal.js needs, each wrapped as a function of its own."""
    pending = [os.path.join(lib, "public", "Terminal.js")]
    seen = {}
    while pending:
        path = os.path.normpath(pending.pop())
        if path in seen:
            continue
        with open(path, encoding="utf-8") as f:
            source = f.read()
        seen[path] = source
        for name in _REQUIRE.findall(source):
            pending.append(os.path.join(os.path.dirname(path), name + ".js"))
    parts = []
    for path, source in sorted(seen.items()):
        key = os.path.relpath(path, lib)[: -len(".js")]
        parts.append('  sources["%s"] = function (exports, require, module) {\n%s\n  };' % (key, source))
    return _LOADER % "\n".join(parts)
