# The two commands of the README. Both run as root on a fresh Debian 12 machine
# and install what is missing first, so a second run starts at once.
BUILD    ?= build
DEMO_BUILD ?= build-demo
PACKAGES := g++ meson ninja-build pkg-config libglib2.0-dev dbus-daemon

.PHONY: test demo deps

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  SUDO=""; [ "$$(id -u)" -ne 0 ] && SUDO=sudo; \
	  $$SUDO apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq --no-install-recommends $$missing; \
	fi

# Debug build with address and undefined-behaviour sanitizers; every test runs
# through meson test, and the last line counts the results.
test: deps
	@[ -f $(BUILD)/build.ninja ] || meson setup $(BUILD) --buildtype=debug \
	  -Db_sanitize=address,undefined -Db_lundef=false -Dwerror=true
	meson compile -C $(BUILD)
	@status=0; meson test -C $(BUILD) --print-errorlogs || status=$$?; \
	log=$(BUILD)/meson-logs/testlog.json; \
	passed=$$(grep -c '"result": "OK"' $$log); \
	total=$$(grep -c '"result": ' $$log); \
	echo "$$passed passed, $$((total - passed)) failed"; \
	exit $$status
