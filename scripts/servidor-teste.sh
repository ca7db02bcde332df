#!/usr/bin/env bash
# A Firebird 3 server of its own for the tests, without systemd:
#   servidor-teste.sh start DIR [PORT]   builds DIR (firebird.conf, security database, lock and temporary
#                                        folders), creates the users and starts the server on 127.0.0.1
#                                        (a free port unless PORT is given); writes DIR/servidor.conf
#   servidor-teste.sh restart DIR        starts again the server process of DIR (same port and users),
#                                        after it was stopped or killed
#   servidor-teste.sh stop DIR           stops the server started in DIR (nothing when none runs)
#
# DIR/servidor.conf (mode 600) is the tests' configuration: host, port, the database user the program
# connects with and the administrator, each with a password drawn afresh for this server. A server
# left running by an earlier run in DIR is stopped before a new one starts.
set -euo pipefail

FB_LIB=${QVOR_FB_LIB:-/usr/lib/x86_64-linux-gnu/firebird/3.0}
FB_SERVER=${QVOR_FB_SERVER:-/usr/sbin/firebird}
acao=${1:-}
dir=${2:-}
[ -n "$acao" ] && [ -n "$dir" ] || { echo "uso: $0 start|stop DIR [PORTA]" >&2; exit 2; }

para() {
  local pidf="$dir/servidor.pid"
  [ -f "$pidf" ] || return 0
  local pid
  pid=$(cat "$pidf")
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  fi
  rm -f "$pidf"
  rm -rf "$dir/lock" "$dir/tmp"
}

porta_livre() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()'
}

senha() { head -c 18 /dev/urandom | base64 | tr -d '/+=' | head -c 20; }

inicia_processo() {
  local porta=$1
  rm -rf "$dir/lock" "$dir/tmp"
  mkdir -p "$dir/lock" "$dir/tmp"
  FIREBIRD="$dir" FIREBIRD_LOCK="$dir/lock" FIREBIRD_TMP="$dir/tmp" LANG=C \
    nohup "$FB_SERVER" >>"$dir/servidor.log" 2>&1 </dev/null &
  echo $! >"$dir/servidor.pid"
  for _ in $(seq 1 200); do
    if (exec 3<>"/dev/tcp/127.0.0.1/$porta") 2>/dev/null; then
      echo "servidor Firebird de teste em 127.0.0.1/$porta (pasta $dir)"
      return 0
    fi
    kill -0 "$(cat "$dir/servidor.pid")" 2>/dev/null || break
    sleep 0.05
  done
  echo "o servidor Firebird de teste não iniciou; veja $dir/servidor.log" >&2
  cat "$dir/servidor.log" >&2 || true
  para
  return 1
}

case "$acao" in
  restart)
    dir=$(cd "$dir" && pwd)
    [ -f "$dir/servidor.conf" ] || { echo "nenhum servidor de teste em $dir" >&2; exit 1; }
    para
    inicia_processo "$(sed -n 's/^porta=//p' "$dir/servidor.conf")"
    ;;
  stop)
    para
    ;;
  start)
    [ -x "$FB_SERVER" ] || { echo "servidor Firebird não instalado ($FB_SERVER)" >&2; exit 1; }
    mkdir -p "$dir"
    dir=$(cd "$dir" && pwd)
    para
    rm -rf "$dir/security3.fdb" "$dir/servidor.conf" "$dir/servidor.log"
    mkdir -p "$dir/lock" "$dir/tmp"
    : >"$dir/servidor.log"
    for f in plugins UDF plugins.conf firebird.msg; do
      [ -e "$FB_LIB/$f" ] && ln -sfn "$FB_LIB/$f" "$dir/$f"
    done
    # The character sets' module is found by its own path: a copy, not a link.
    rm -rf "$dir/intl"
    mkdir -p "$dir/intl"
    cp -L "$FB_LIB/intl/libfbintl.so" "$FB_LIB/intl/fbintl.conf" "$dir/intl/"
    porta=${3:-$(porta_livre)}
    cat >"$dir/firebird.conf" <<EOF
RemoteServicePort = $porta
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $dir/security3.fdb
ServerMode = Super
AuthServer = Srp
UserManager = Srp
WireCrypt = Enabled
EOF
    echo "security.db = $dir/security3.fdb" >"$dir/databases.conf"
    export FIREBIRD="$dir" FIREBIRD_LOCK="$dir/lock" FIREBIRD_TMP="$dir/tmp" LANG=C
    senha_adm=$(senha)
    usuario=${QVOR_TEST_SERVER_USER:-JVXQVOR8}
    senha_usuario=$(senha)
    echo "create database '$dir/security3.fdb';" | isql-fb -q
    isql-fb -q -user SYSDBA -i /usr/share/firebird/3.0/security.sql "$dir/security3.fdb" >/dev/null
    printf "create or alter user SYSDBA password '%s' using plugin Srp;\ncreate or alter user %s password '%s' using plugin Srp;\ncommit;\n" \
      "$senha_adm" "$usuario" "$senha_usuario" | isql-fb -q -user SYSDBA "$dir/security3.fdb"
    ( umask 077
      cat >"$dir/servidor.conf" <<EOF
host=127.0.0.1
porta=$porta
usuario=$usuario
senha=$senha_usuario
administrador=SYSDBA
senha_administrador=$senha_adm
pasta=$dir
EOF
    )
    inicia_processo "$porta" || { rm -f "$dir/servidor.conf"; exit 1; }
    ;;
  *)
    echo "uso: $0 start|stop DIR [PORTA]" >&2; exit 2
    ;;
esac
