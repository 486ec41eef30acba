#!/bin/sh
# The SMS part of `make demo`: a private D-Bus daemon (taken for the system
# bus by smswatch), the stand-in modem service that it starts on demand, the
# simulated modem announcing messages with +CMTI, and smswatch following
# them as they arrive and change state. Everything it starts ends with it.
#
# Usage: demo.sh BUILD-DIR SOURCE-DIR
set -eu
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)

tmp=$(mktemp -d)
bus_pid=""
modem_pid=""
watch_pid=""
service_pid=""

# Stops whatever is still running, in reverse order, and removes the
# folder; also on failure or interruption.
cleanup () {
  exec 3>&- 2>/dev/null || true
  for pid in $watch_pid $modem_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  if [ -n "$bus_pid" ]; then
    kill "$bus_pid" 2>/dev/null || true
    wait "$bus_pid" 2>/dev/null || true
  fi
  # The service ends with its bus; wait (at most 5 s) until it has.
  if [ -n "$service_pid" ]; then
    n=0
    while kill -0 "$service_pid" 2>/dev/null && [ $n -lt 50 ]; do sleep 0.1; n=$((n + 1)); done
    kill "$service_pid" 2>/dev/null || true
  fi
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# Waits (at most 5 s) until file holds a line matching pattern.
wait_for () {
  n=0
  until grep -q "$2" "$1" 2>/dev/null; do
    [ $n -lt 50 ] || { echo "demo: timed out waiting for '$2' in $1" >&2; cat "$1" >&2; exit 1; }
    sleep 0.1; n=$((n + 1))
  done
}

# The bus: a session-type bus of our own whose services directory starts
# the stand-in modem service.
cat > "$tmp/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$tmp</listen>
  <servicedir>$build/stand-ins/bus-service-check</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
dbus-daemon --config-file="$tmp/bus.conf" --nofork --print-address=1 > "$tmp/address" 2> "$tmp/bus.log" &
bus_pid=$!
wait_for "$tmp/address" unix:
address=$(head -n 1 "$tmp/address")

echo "== The stand-in modem service on a private bus drives a simulated modem"
echo "   (its AT port, scripted) through our AT port layer. Each +CMTI the modem"
echo "   sends makes the service read the PDU with AT+CMGR, decode it and export"
echo "   an SMS object; smswatch follows them through the client library."
mkfifo "$tmp/modem-in"
DBUS_SESSION_BUS_ADDRESS=$address "$build/tools/demo/kx-demo-modem" \
  "$source/plugins/tests/gsm-port.conf" "$source/stand-ins/sms-messages.conf" \
  < "$tmp/modem-in" > "$tmp/modem-out" &
modem_pid=$!
exec 3> "$tmp/modem-in"
wait_for "$tmp/modem-out" '^ready'
service_pid=$(sed -n 's/^ready //p' "$tmp/modem-out")

# Pushes +CMTI for stored message $1, saying what it is.
announce () {
  echo "-- modem: +CMTI: \"SM\",$1   ($2)"
  printf '%s\n' "\\r\\n+CMTI: \\\"SM\\\",$1\\r\\n" >&3
  sleep 0.6
}

announce 0 "a plain message, before smswatch starts"
echo "-- smswatch starts"
DBUS_SYSTEM_BUS_ADDRESS=$address LC_ALL=C.UTF-8 "$build/tools/smswatch" &
watch_pid=$!
sleep 1
announce 1 "part 1 of 2 of a concatenated message"
announce 2 "part 2 of 2: the message is complete"
announce 3 "a UCS-2 text with emoji"
echo "-- SIGTERM to smswatch"
kill -TERM "$watch_pid"
wait "$watch_pid"
watch_pid=""
