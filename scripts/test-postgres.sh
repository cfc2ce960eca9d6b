# Sourced by scripts/test: a private PostgreSQL server for the database
# tests, in a temporary folder, reached only through a Unix socket in that
# folder (no TCP port). The superuser connects by peer authentication only;
# the tests use a role with a random password (with a blank and a quote in
# it, so that the connection code is tested with such a password) that owns
# a database with orafce.
#
#   orv_pg_start   starts it and exports ORV_PG_HOST, ORV_PG_USER and
#                  ORV_PG_PASSWORD; returns non-zero (with a note) when no
#                  server can be started here.
#   orv_pg_stop    stops it (and the servers below its folder) and removes
#                  the folder; safe to call twice.
#
# A test that must stop a server in the middle of its work starts one of its
# own (ORV_PG_PARENT names the folder to make it in; the test server's
# folder, so that orv_pg_stop stops it too should the test not) with
# orv_pg_start, keeps $orv_pg_folder, and stops and starts it again with
#   orv_pg_halt FOLDER     stops the server as an administrator would (fast
#                          shutdown: every connection is ended)
#   orv_pg_resume FOLDER   starts it again
#   orv_pg_remove FOLDER   stops it for good and removes the folder.

orv_pg_folder=""
orv_pg_runas=()

orv_pg_bin() {
  local dir
  for dir in /usr/lib/postgresql/*/bin; do
    [ -x "$dir/initdb" ] && [ -x "$dir/pg_ctl" ] && { echo "$dir"; return 0; }
  done
  return 1
}

# The programs of a folder's server run as its owner (user postgres when
# the tests run as root).
orv_pg_runas_for() {
  orv_pg_runas=()
  [ "$(id -u)" -eq 0 ] && orv_pg_runas=(runuser -u postgres --)
  return 0
}

orv_pg_server_start() {
  local folder=$1 bin
  bin=$(orv_pg_bin) || return 1
  orv_pg_runas_for
  "${orv_pg_runas[@]}" "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 30 \
    -o "-c listen_addresses='' -c unix_socket_directories='$folder' -c hba_file='$folder/hba.conf' -c fsync=off -c password_encryption=scram-sha-256" \
    start >/dev/null
}

orv_pg_server_stop() {
  local folder=$1 mode=${2:-fast} bin
  bin=$(orv_pg_bin) || return 0
  [ -f "$folder/data/postmaster.pid" ] || return 0
  orv_pg_runas_for
  "${orv_pg_runas[@]}" "$bin/pg_ctl" -D "$folder/data" -m "$mode" -w stop >/dev/null 2>&1 || true
}

orv_pg_halt() { orv_pg_server_stop "$1" fast; }
orv_pg_resume() { orv_pg_server_start "$1"; }
orv_pg_remove() {
  [ -n "$1" ] && [ -d "$1" ] || return 0
  orv_pg_server_stop "$1" immediate
  rm -rf "$1"
}

orv_pg_start() {
  local bin
  bin=$(orv_pg_bin) || { echo "note: no PostgreSQL server installed; PostgreSQL tests will be skipped"; return 1; }
  orv_pg_folder=$(mktemp -d "${ORV_PG_PARENT:-/tmp}/orv-pg-XXXXXX")
  # The server refuses to run as root: as root it runs as user postgres,
  # which must be able to reach and own the folder.
  if [ "$(id -u)" -eq 0 ]; then
    id postgres >/dev/null 2>&1 || { echo "note: no user postgres; PostgreSQL tests will be skipped"; return 1; }
    chmod 755 "$orv_pg_folder"
    chown postgres: "$orv_pg_folder"
    orv_pg_runas=(runuser -u postgres --)
  fi
  local superuser
  superuser=$("${orv_pg_runas[@]}" id -un)
  local password
  password="orv pw'$(od -An -tx1 -N12 /dev/urandom | tr -d ' \n')"
  "${orv_pg_runas[@]}" "$bin/initdb" -D "$orv_pg_folder/data" -U "$superuser" -E UTF8 --locale=C \
    --auth-local=peer --auth-host=reject >"$orv_pg_folder/initdb.log" 2>&1 ||
    { echo "note: initdb failed:"; cat "$orv_pg_folder/initdb.log"; return 1; }
  # Only the socket in the folder; the superuser by peer, everyone else by
  # password.
  cat >"$orv_pg_folder/hba.conf" <<EOF
local all $superuser peer
local all all scram-sha-256
EOF
  chmod 644 "$orv_pg_folder/hba.conf"
  orv_pg_server_start "$orv_pg_folder" ||
    { echo "note: the PostgreSQL server did not start:"; cat "$orv_pg_folder/server.log"; return 1; }
  "${orv_pg_runas[@]}" "$bin/psql" -X -q -v ON_ERROR_STOP=1 -h "$orv_pg_folder" -d postgres \
    -c "CREATE ROLE orvane_test LOGIN PASSWORD '${password//\'/\'\'}'" \
    -c "CREATE DATABASE orvane_test OWNER orvane_test ENCODING 'UTF8' TEMPLATE template0" >/dev/null &&
    "${orv_pg_runas[@]}" "$bin/psql" -X -q -v ON_ERROR_STOP=1 -h "$orv_pg_folder" -d orvane_test \
      -c "CREATE EXTENSION orafce; ALTER SCHEMA public OWNER TO orvane_test;" >/dev/null ||
    { echo "note: the PostgreSQL test database could not be made"; return 1; }
  export ORV_PG_HOST="postgresql:///orvane_test?host=$orv_pg_folder"
  export ORV_PG_USER=orvane_test
  export ORV_PG_PASSWORD="$password"
  echo "PostgreSQL test server running in $orv_pg_folder"
}

orv_pg_stop() {
  [ -n "$orv_pg_folder" ] || return 0
  local own
  for own in "$orv_pg_folder"/orv-pg-*/; do
    [ -d "$own" ] && orv_pg_server_stop "${own%/}" immediate
  done
  orv_pg_server_stop "$orv_pg_folder" immediate
  rm -rf "$orv_pg_folder"
  orv_pg_folder=""
  unset ORV_PG_HOST ORV_PG_USER ORV_PG_PASSWORD
}
