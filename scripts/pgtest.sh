#!/usr/bin/env bash
# A private PostgreSQL 15 server for the tests of the team store: its own cluster in DIR, its own
# port on the loopback and its own socket folder, never the machine's server.
#
#   pgtest.sh start DIR   makes the cluster (first time), starts it, writes DIR/port and DIR/env
#   pgtest.sh stop DIR    stops it (nothing to do when it is not running)
#
# DIR/env holds the connection as the tests read it: PODBOR_TEST_PG_HOST, _PORT, _SOCKET,
# _USER (the cluster's superuser) and _PASSWORD_FILE. The server does not run as root: under
# root the cluster belongs to the system's "postgres" user and runs as it.
set -euo pipefail

action=${1:?start or stop}
dir=$(realpath -m "${2:?the folder of the cluster}")
bin=$(ls -d /usr/lib/postgresql/15/bin 2>/dev/null || true)
[ -n "$bin" ] || { echo "PostgreSQL 15 is not installed (Debian package postgresql-15)" >&2; exit 1; }

as_owner=()
if [ "$(id -u)" -eq 0 ]; then as_owner=(runuser -u postgres --); fi

# A free port on the loopback, chosen now.
free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

case "$action" in
start)
    mkdir -p "$dir/socket"
    if [ ! -s "$dir/password" ]; then
        head -c 18 /dev/urandom | base64 | tr -d '/+=' > "$dir/password"
    fi
    chmod 600 "$dir/password"
    [ ${#as_owner[@]} -eq 0 ] || chown -R postgres: "$dir"
    if [ ! -f "$dir/data/PG_VERSION" ]; then
        "${as_owner[@]}" "$bin/initdb" -D "$dir/data" -U podbor_test --pwfile="$dir/password" \
            --auth-local=scram-sha-256 --auth-host=scram-sha-256 -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 \
            || { cat "$dir/initdb.log" >&2; exit 1; }
    fi
    "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" status >/dev/null 2>&1 && "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -m fast stop >/dev/null
    port=$(free_port)
    "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 \
        -o "-c listen_addresses=127.0.0.1 -p $port -k $dir/socket -c fsync=off" start >/dev/null \
        || { cat "$dir/server.log" >&2; exit 1; }
    echo "$port" > "$dir/port"
    cat > "$dir/env" <<ENV
PODBOR_TEST_PG_HOST=127.0.0.1
PODBOR_TEST_PG_PORT=$port
PODBOR_TEST_PG_SOCKET=$dir/socket
PODBOR_TEST_PG_USER=podbor_test
PODBOR_TEST_PG_PASSWORD_FILE=$dir/password
ENV
    echo "PostgreSQL test server on 127.0.0.1:$port ($dir)"
    ;;
stop)
    if [ -f "$dir/data/PG_VERSION" ]; then
        "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" status >/dev/null 2>&1 \
            && "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null
    fi
    echo "PostgreSQL test server stopped ($dir)"
    ;;
*)
    echo "usage: pgtest.sh start|stop DIR" >&2
    exit 2
    ;;
esac
