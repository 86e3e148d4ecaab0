# Sourced by the scripts that run the Windows build under Wine: the environment
# they share, the prefix, made once (several tests may ask for it at once), and the
# prefix's one Wine server.
#
#   use_wine_prefix PREFIX [NAME]   exports WINEPREFIX=PREFIX and the rest; NAME,
#                                   when given, announces a prefix being made
#
# Programs run at once against one prefix must not start or stop its server among
# themselves: one that connects while the server is stopping fails (exit 1, "wine client
# error: recvmsg: Connection reset by peer", or nothing at all when the server it tried to
# start failed). So the server is started here, before any program, by one caller at a
# time, and lingers a minute after the last program (scripts/wineserver.sh); programs find
# it running. Its messages go to PREFIX.wineserver.log.

use_wine_prefix() {
  export WINEPREFIX=$1
  export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
  export WINESERVER="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/wineserver.sh"
  export FENMARROW_WINESERVER_LOG="$WINEPREFIX.wineserver.log"
  unset DISPLAY WAYLAND_DISPLAY
  mkdir -p "$WINEPREFIX"
  (
    flock 9
    if [[ ! -f "$WINEPREFIX/.fenmarrow-ready" ]]; then
      if [[ -n "${2:-}" ]]; then echo "$2: making the Wine prefix $WINEPREFIX"; fi
      # Made with Wine's own short-lived server, which is gone when wineserver -w returns.
      env -u WINESERVER wine wineboot --init </dev/null >/dev/null 2>&1 9>&-
      wineserver -w </dev/null >/dev/null 2>&1 9>&-
      touch "$WINEPREFIX/.fenmarrow-ready"
    fi
    # Exit 2: the server is running already.
    "$WINESERVER" 9>&- || true
  ) 9>"$WINEPREFIX.lock"
}
