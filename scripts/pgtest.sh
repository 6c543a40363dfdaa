#!/usr/bin/env bash
# A private PostgreSQL 15 server for the tests of the team store: its own cluster in DIR, its own
# port on the loopback and its own socket folder, never the machine's server.
#
#   pgtest.sh start DIR [--fresh]
#                         makes the cluster (first time, or anew with --fresh), starts it, writes
#                         DIR/port and DIR/env
#   pgtest.sh stop DIR    stops it (nothing to do when it is not running)
#
# DIR/env holds the connection as the tests read it: PODBOR_TEST_PG_HOST, _PORT, _SOCKET,
# _USER (the cluster's superuser) and _PASSWORD_FILE. The server does not run as root: under
# root the cluster belongs to the system's "postgres" user and runs as it. A cluster started
# again after a stop keeps its port while no other program listens on it (connections of the
# last run still closing do not count: the server binds as they allow).
#
# The first start also prepares the team store as its administrator would: the database
# podbor_template with scripts/postgresql/roles.sql run on it (the tests make their databases
# as copies of it), and two logins, podbor_test_admin in the group podbor_admin and
# podbor_test_sales in podbor_sales, with the cluster's password (_ADMIN, _SALES, _TEMPLATE
# in DIR/env).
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
    if [ "${3:-}" = "--fresh" ] && [ -d "$dir/data" ]; then
        "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" status >/dev/null 2>&1 \
            && "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null
        rm -rf "$dir/data" "$dir/prepared" "$dir/prepare.log"
    fi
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
    port=""
    if [ -s "$dir/port" ] && python3 -c 'import socket,sys; s = socket.socket(); s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1); s.bind(("127.0.0.1", int(sys.argv[1])))' "$(cat "$dir/port")" 2>/dev/null; then
        port=$(cat "$dir/port")
    fi
    [ -n "$port" ] || port=$(free_port)
    "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 \
        -o "-c listen_addresses=127.0.0.1 -p $port -k $dir/socket -c fsync=off" start >/dev/null \
        || { cat "$dir/server.log" >&2; exit 1; }
    echo "$port" > "$dir/port"
    if [ ! -f "$dir/prepared" ]; then
        password=$(cat "$dir/password")
        # The script is read by this shell and handed over on standard input: the server's
        # user may not be able to read the checkout.
        sql() { "${as_owner[@]}" env PGPASSWORD="$password" \
            "$bin/psql" -X -q -v ON_ERROR_STOP=1 -h "$dir/socket" -p "$port" -U podbor_test "$@"; }
        sql -d postgres -c "CREATE DATABASE podbor_template" >>"$dir/prepare.log" 2>&1 \
            && sql -d podbor_template <"$(dirname "$0")/postgresql/roles.sql" >>"$dir/prepare.log" 2>&1 \
            && sql -d postgres -c "CREATE ROLE podbor_test_admin LOGIN PASSWORD '$password' IN ROLE podbor_admin;
                                   CREATE ROLE podbor_test_sales LOGIN PASSWORD '$password' IN ROLE podbor_sales;" \
                >>"$dir/prepare.log" 2>&1 \
            || { cat "$dir/prepare.log" >&2; exit 1; }
        touch "$dir/prepared"
    fi
    cat > "$dir/env" <<ENV
PODBOR_TEST_PG_HOST=127.0.0.1
PODBOR_TEST_PG_PORT=$port
PODBOR_TEST_PG_SOCKET=$dir/socket
PODBOR_TEST_PG_USER=podbor_test
PODBOR_TEST_PG_PASSWORD_FILE=$dir/password
PODBOR_TEST_PG_TEMPLATE=podbor_template
PODBOR_TEST_PG_ADMIN=podbor_test_admin
PODBOR_TEST_PG_SALES=podbor_test_sales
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
