# Sourced by the scripts that run the Windows build under Wine: the environment
# they share, the prefix, made once (several tests may ask for it at once), and the
# prefix's one Wine server.
#
#   use_wine_prefix PREFIX [NAME]   exports WINEPREFIX=PREFIX and the rest; NAME,
#                                   when given, announces a prefix being made
#
# Programs run at once against one prefix must not start or stop its server among
# themselves: one that connects while the server is starting or stopping can fail
# (exit 1, with "wine client error: recvmsg: Connection reset by peer", or with nothing
# at all when the server it tried to start failed). Debian's wineserver command starts
# every server with -p0, so a server that a program starts stops, with the prefix's
# services, as soon as no program runs, and the next program starts it all again. So
# the server is started here, by one caller at a time and before the caller's programs,
# and it lingers a minute after the last program: the programs find it running. Its
# messages go to PREFIX.wineserver.log, not to the output of a test, which would wait
# for it.

use_wine_prefix() {
  export WINEPREFIX=$1
  export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
  unset DISPLAY WAYLAND_DISPLAY
  mkdir -p "$WINEPREFIX"
  (
    flock 9
    if [[ ! -f "$WINEPREFIX/.fenmarrow-ready" ]]; then
      if [[ -n "${2:-}" ]]; then echo "$2: making the Wine prefix $WINEPREFIX"; fi
      # Made with a short-lived server, which is gone when wineserver -w returns.
      wine wineboot --init </dev/null >/dev/null 2>&1 9>&-
      wineserver -w </dev/null >/dev/null 2>&1 9>&-
      touch "$WINEPREFIX/.fenmarrow-ready"
    fi
    # The later -p wins over Debian's -p0; exit 2: a server is running already.
    wineserver -p60 </dev/null >/dev/null 2>>"$WINEPREFIX.wineserver.log" 9>&- || true
  ) 9>"$WINEPREFIX.lock"
}
