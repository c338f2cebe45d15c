# A terminal that stops reading (its output buffer full, as under Ctrl-S) holds a
# frame back. An ending signal ends the frame there: once the terminal reads again,
# the viewer gives it back and ends, drawing none of the frames of the keys still
# queued. Without the signal, the frames held back come out.
source "$(dirname "$0")/lib.sh" "$@"

make_document
cd "$WORK"
python3 - "$DOCWRAP" <<'PY' || fail "a stalled terminal: see above"
import fcntl, os, pty, select, signal, struct, sys, termios, time

def start():
    pid, fd = pty.fork()
    if pid == 0:
        os.environ.update(TERM="xterm-256color", LC_ALL="C.UTF-8")
        os.execv(sys.argv[1], [sys.argv[1], "view", "doc.img"])
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    return pid, fd

def read_for(fd, seconds):
    got, end = b"", time.time() + seconds
    while select.select([fd], [], [], max(0, end - time.time()))[0]:
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            break
        if not chunk:
            break
        got += chunk
        end = time.time() + 0.3
    return got

def stall(fd):
    read_for(fd, 2)
    # Page keys whose frames fill the terminal's buffer while nothing reads it.
    os.write(fd, b"\x1b[6~\x1b[5~" * 150)
    time.sleep(1.5)

def exit_within(pid, seconds):
    end = time.time() + seconds
    while time.time() < end:
        done, status = os.waitpid(pid, os.WNOHANG)
        if done:
            return status
        time.sleep(0.05)
    return None

pid, fd = start()
stall(fd)
if os.waitpid(pid, os.WNOHANG)[0]:
    sys.exit("the viewer ended while its terminal was stalled")
os.kill(pid, signal.SIGTERM)
time.sleep(0.5)
# What the buffer held, and the terminal given back: not the frames of the keys still queued.
rest = read_for(fd, 2)
status = exit_within(pid, 3)
if status is None:
    os.kill(pid, signal.SIGKILL)
    sys.exit("SIGTERM did not end the viewer once its terminal read again")
if not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 128 + signal.SIGTERM:
    sys.exit(f"ended with status {status:#x}, not 143")
if not rest.endswith(b"\x1b[?1049l") and b"\x1b[?1049l" not in rest[-200:]:
    sys.exit("the terminal was not given back after SIGTERM")
if len(rest) > 40000:
    sys.exit(f"{len(rest)} bytes came after SIGTERM: the viewer went on drawing frames")

pid, fd = start()
stall(fd)
out = read_for(fd, 10)
os.write(fd, b"\x1b")
out += read_for(fd, 2)
status = exit_within(pid, 3)
if status is None or not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 0:
    sys.exit(f"ESC after the stall did not end the viewer well: {status}")
if len(out) < 50000 or b"\x1b[?1049l" not in out[-200:]:
    sys.exit(f"only {len(out)} bytes after the stall: frames held back were lost")
PY
echo "stalled terminal: ok"
