# The commands of the README. Each runs as root on a fresh Debian 12 machine
# and installs what is missing first, so a second run starts at once.
BUILD    ?= build
CLANG_BUILD ?= build-clang
DEMO_BUILD ?= build-demo
BENCH_BUILD ?= build-bench
# make bench BASE=<git revision> also measures that revision, side by side.
BASE ?=
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 20
STRESS_SECONDS ?= 60
PACKAGES := gcc g++ binutils meson ninja-build pkg-config libglib2.0-dev dbus-daemon

.PHONY: test test-clang demo bench deps fuzz stress

# Installs those of the packages $(1) that are missing (with sudo when not
# root), after one apt-get update.
install_missing = \
	missing=""; \
	for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  SUDO=""; [ "$$(id -u)" -ne 0 ] && SUDO=sudo; \
	  $$SUDO apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq --no-install-recommends $$missing; \
	fi

deps:
	@$(call install_missing,$(PACKAGES))

SANITIZERS := -Db_sanitize=address,undefined -Db_lundef=false

# Debug build in $(1) with address and undefined-behaviour sanitizers, by the
# compilers that the variables $(2) name (the default ones without).
setup_test_build = [ -f $(1)/build.ninja ] || $(2) meson setup $(1) --buildtype=debug \
	  $(SANITIZERS) -Dwerror=true

# Every test of the build in $(1) runs through meson test, and the last line
# counts the results (a skipped test is neither passed nor failed).
run_suite = \
	status=0; meson test -C $(1) --print-errorlogs || status=$$?; \
	log=$(1)/meson-logs/testlog.json; \
	passed=$$(grep -c '"result": "OK"' $$log); \
	skipped=$$(grep -c '"result": "SKIP"' $$log); \
	total=$$(grep -c '"result": ' $$log); \
	failed=$$((total - passed - skipped)); \
	if [ "$$skipped" -gt 0 ]; then \
	  echo "$$passed passed, $$failed failed, $$skipped skipped"; \
	else \
	  echo "$$passed passed, $$failed failed"; \
	fi; \
	exit $$status

test: deps
	@$(call setup_test_build,$(BUILD))
	meson compile -C $(BUILD)
	@$(call run_suite,$(BUILD))

# The same in $(CLANG_BUILD)/, built by clang, so that the whole tree keeps
# building with both compilers of the platform. clang's sanitizer runtimes
# are a package it only recommends.
CLANG_PACKAGES := clang libclang-rt-14-dev
CLANG = CC=clang CXX=clang++

test-clang: deps
	@$(call install_missing,$(CLANG_PACKAGES))
	@$(call setup_test_build,$(CLANG_BUILD),$(CLANG))
	meson compile -C $(CLANG_BUILD)
	@$(call run_suite,$(CLANG_BUILD))

# A build without sanitizers; then the main job end to end (tools/demo/demo.sh:
# a private bus, the stand-in modem service driving the simulated modem,
# smswatch following the messages as they arrive), then pduscan on a few
# real PDUs, each after a line saying what it is. UTF-8 output so that
# non-Latin text shows as is.
DEMO_TARGETS = pduscan smswatch kx-standin-modem-service kx-demo-modem
DEMO_PDUSCAN = LC_ALL=C.UTF-8 $(DEMO_BUILD)/tools/pduscan
demo_pdu = echo; echo "== $(1)"; $(DEMO_PDUSCAN) -p $(2)

demo: deps
	@[ -f $(DEMO_BUILD)/build.ninja ] || { \
	  out=$$(meson setup $(DEMO_BUILD) --buildtype=release 2>&1) || { echo "$$out"; exit 1; }; }
	@out=$$(meson compile -C $(DEMO_BUILD) $(DEMO_TARGETS) 2>&1) || { echo "$$out"; exit 1; }
	@tools/demo/demo.sh $(DEMO_BUILD) .
	@$(call demo_pdu,A plain SMS-DELIVER in GSM 7-bit from +31641600986,\
	  0791447758100650040B911346610089F60000208062917314080CC8F71D14969741F977FD07)
	@$(call demo_pdu,Part 1 of 2 of a concatenated message (user-data header; reference 167),\
	  0791447758100650440B911346610089F60000423012917314085E050003A70201966FB6BD8C0791CBEDB70E4447A7E72078584E078DC37279BA3C078541F57959DE2287E96110BA1C2697E52094BC6C2ECBCBEE711914B3DD582078584E07C5406F3348966281C26E32888E2E03)
	@$(call demo_pdu,A UCS-2 text with characters outside the basic plane (surrogate pairs),\
	  0791447758100650040B911346610089F600084230129173140830041F044004380432043504420020D83DDC4B002000660072006F006D0020004B006F006C0076006500780020D83CDF0D)
	@$(call demo_pdu,A status report: message 42 was delivered,\
	  0791447758100650062A0B911346610089F6423012917314084230129173150800)
	@$(call demo_pdu,A PDU cut short (the tool explains and exits with status 1),\
	  0791447758100650040B9113466100) || true

# A release build in build-bench/ and every benchmark in it, each figure as
# throughput, or for the AT port under a flood as its longest pauses. With BASE, the same benchmarks also run against that revision's
# libraries (built in build-bench/base-<rev>/), and each line shows both
# figures, their ratio and whether the two outputs were the same.
bench: deps
	@bench/bench.sh $(BENCH_BUILD) $(BASE)

# Every fuzz target under libFuzzer for FUZZ_SECONDS seconds, from its seed
# corpus. clang is installed with its runtimes (sanitizers and libFuzzer),
# which it only recommends. The libraries get coverage instrumentation in
# their own build; only the targets and what they link are built. New inputs
# go to $(FUZZ_BUILD)/corpus/<target>, findings to $(FUZZ_BUILD)/findings/;
# a finding stops the run (add it to the target's corpus with its fix).
FUZZ_TARGETS = $(sort $(basename $(notdir $(wildcard fuzzing/fuzz-*.cpp))))

fuzz: deps
	@$(call install_missing,$(CLANG_PACKAGES))
	@[ -f $(FUZZ_BUILD)/build.ninja ] || $(CLANG) meson setup $(FUZZ_BUILD) \
	  --buildtype=debugoptimized -Dfuzzing=true $(SANITIZERS)
	meson compile -C $(FUZZ_BUILD) $(FUZZ_TARGETS)
	@mkdir -p $(FUZZ_BUILD)/findings
	@for t in $(FUZZ_TARGETS); do \
	  echo "== $$t ($(FUZZ_SECONDS) s)"; \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t; \
	  log=$(FUZZ_BUILD)/findings/$$t.log; \
	  $(FUZZ_BUILD)/fuzzing/$$t -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
	    -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/findings/$$t- \
	    $(FUZZ_BUILD)/corpus/$$t fuzzing/corpus/$$t >$$log 2>&1; \
	  status=$$?; \
	  grep -E '^(Done|stat::number_of_executed_units)' $$log; \
	  [ "$$status" -eq 0 ] || { tail -n 40 $$log; echo "$$t: finding (status $$status), see $(FUZZ_BUILD)/findings/"; exit 1; }; \
	done; echo "fuzzing: no finding in $(words $(FUZZ_TARGETS)) targets"

# The scripted serial port started, used by one client and stopped, over and
# over for STRESS_SECONDS seconds, in the sanitizer build of `make test`. A
# race between the caller and the port thread shows as a hang once in many
# thousand cycles; the program's watchdog reports it and fails.
stress: deps
	@$(call setup_test_build,$(BUILD))
	meson compile -C $(BUILD) stress-scripted-port
	$(BUILD)/stand-ins/serial-modem/stress-scripted-port $(STRESS_SECONDS)
