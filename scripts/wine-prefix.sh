# Sourced by the scripts that run the Windows build under Wine: the environment
# they share, and the prefix, made once (several tests may ask for it at once).
#
#   use_wine_prefix PREFIX [NAME]   exports WINEPREFIX=PREFIX and the rest; NAME,
#                                   when given, announces a prefix being made

use_wine_prefix() {
  export WINEPREFIX=$1
  export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
  unset DISPLAY WAYLAND_DISPLAY
  mkdir -p "$WINEPREFIX"
  (
    flock 9
    if [[ ! -f "$WINEPREFIX/.fenmarrow-ready" ]]; then
      if [[ -n "${2:-}" ]]; then echo "$2: making the Wine prefix $WINEPREFIX"; fi
      wine wineboot --init </dev/null >/dev/null 2>&1
      wineserver -w </dev/null >/dev/null 2>&1
      touch "$WINEPREFIX/.fenmarrow-ready"
    fi
  ) 9>"$WINEPREFIX.lock"
}
