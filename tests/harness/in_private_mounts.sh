#!/usr/bin/env bash
# Runs a test in a mount namespace of its own where one can be had (as root, or through a user
# namespace), and says so in FACETTA_PRIVATE_MOUNTS=1: the small file systems the test mounts are
# then seen by nothing else and go away with it. Elsewhere the test runs as it is, and its cases
# that need a mount skip.
if unshare -m --propagation private true 2>/dev/null; then
  FACETTA_PRIVATE_MOUNTS=1 exec unshare -m --propagation private "$@"
fi
if unshare -rm --propagation private true 2>/dev/null; then
  FACETTA_PRIVATE_MOUNTS=1 exec unshare -rm --propagation private "$@"
fi
exec "$@"
