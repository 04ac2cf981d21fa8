"""The page's cost beside the native window's, in one run: the main menu with
its tune, then a still lesson page, each for SECONDS, the page in headless
Chromium (every Chromium process counted) and the window under a virtual X
server at the same time; beside them, in a Chromium of its own, the floor: a
page that only plays a tone through an audio worklet with the page's audio
options. Then what the page's audio worklet played, dropped and missed.

usage: /usr/bin/python3 bench/web_cost.py NATIVE_BUILD WEB_BUILD [SECONDS]"""
import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

native_build, web = (os.path.abspath(p) for p in sys.argv[1:3])
seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 20
TICKS = os.sysconf("SC_CLK_TCK")
# The road to each phase: the main menu, then chapter 1's first lesson page.
ROAD = [("main menu with its tune", ["Enter"]), ("a still lesson page", ["1", "1", "1"])]


# The floor: a tone through an audio worklet, started by a click, with the
# AudioContext options in the address's fragment.
TONE_PAGE = """<!doctype html><meta charset="utf-8"><button id="start">start</button><script>
const worklet = `registerProcessor('tone', class extends AudioWorkletProcessor {
  constructor() { super(); this.phase = 0; }
  process(inputs, outputs) {
    const out = outputs[0][0];
    for (let i = 0; i < out.length; ++i) {
      out[i] = 0.2 * Math.sin(this.phase);
      this.phase = (this.phase + 2 * Math.PI * 440 / sampleRate) % (2 * Math.PI);
    }
    return true;
  }
});`;
document.getElementById('start').onclick = async () => {
  const audio = new AudioContext(JSON.parse(decodeURIComponent(location.hash.slice(1))));
  await audio.audioWorklet.addModule(URL.createObjectURL(new Blob([worklet], {type: 'text/javascript'})));
  new AudioWorkletNode(audio, 'tone', {outputChannelCount: [1]}).connect(audio.destination);
  await audio.resume();
  window.toneState = audio.state;
};
</script>"""


def cpu_seconds(pids):
    total = 0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            total += (int(fields[11]) + int(fields[12])) / TICKS
        except (FileNotFoundError, ProcessLookupError):
            pass
    return total


def thread_seconds(pids):
    """CPU seconds of each thread of `pids`, by the process's kind and the thread's name."""
    seconds = {}
    for pid in pids:
        try:
            tasks = os.listdir(f"/proc/{pid}/task")
        except (FileNotFoundError, ProcessLookupError):
            continue
        for tid in tasks:
            try:
                with open(f"/proc/{pid}/task/{tid}/stat") as f:
                    text = f.read()
            except (FileNotFoundError, ProcessLookupError):
                continue
            name = text[text.index("(") + 1:text.rindex(")")]
            fields = text.rsplit(")", 1)[1].split()
            key = f"{kind(pid)}/{name}"
            seconds[key] = seconds.get(key, 0) + (int(fields[11]) + int(fields[12])) / TICKS
    return seconds


def kind(pid):
    """A Chromium process's kind: renderer, gpu-process, utility (audio among them) or browser."""
    try:
        with open(f"/proc/{pid}/cmdline") as f:
            args = f.read().replace("\0", " ").split()
    except (FileNotFoundError, ProcessLookupError):
        return "gone"
    for a in args:
        if a.startswith("--type="):
            return a[len("--type="):]
    return "browser"


def descendants(root):
    parents = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as f:
                    parents[int(entry)] = int(f.read().rsplit(")", 1)[1].split()[1])
            except (FileNotFoundError, ProcessLookupError):
                pass
    found = {root}
    grew = True
    while grew:
        grew = False
        for pid, parent in parents.items():
            if parent in found and pid not in found:
                found.add(pid)
                grew = True
    return found


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(directory):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=directory))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def start_chromium():
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for a in ["--headless=new", "--no-sandbox", "--window-size=1100,900", "--mute-audio"]:
        options.add_argument(a)
    service = Service("/usr/bin/chromedriver")
    return webdriver.Chrome(service=service, options=options), service


def processes(service):
    return descendants(service.process.pid) - {service.process.pid}


def shipped_data(to):
    """A copy of the shipped data: the built files and the sources' defaults."""
    os.makedirs(to)
    static = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "static")
    for folder in (f"{native_build}/data", static):
        for name in os.listdir(folder):
            if os.path.isfile(os.path.join(folder, name)):
                shutil.copy(os.path.join(folder, name), to)
    return to


def main():
    work = tempfile.mkdtemp()
    data = shipped_data(os.path.join(work, "data"))
    display = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    env = dict(os.environ, DISPLAY=":" + display.stdout.readline().decode().strip(), SDL_VIDEODRIVER="x11",
               SDL_AUDIODRIVER=os.environ.get("SDL_AUDIODRIVER", "dummy"))
    server = serve(web)
    with open(os.path.join(work, "tone.html"), "w") as f:
        f.write(TONE_PAGE)
    tone_server = serve(work)
    driver = tone = native = None
    try:
        driver, service = start_chromium()
        tone, tone_service = start_chromium()
        driver.get(f"http://127.0.0.1:{server.server_port}/index.html")
        while not driver.execute_script("return !!document.querySelector('#buttons button')"):
            time.sleep(0.1)
        driver.find_element("css selector", "#buttons button").click()
        audio_options = driver.execute_script("return Module.page.audioOptions()")
        tone.get(f"http://127.0.0.1:{tone_server.server_port}/tone.html#{json.dumps(audio_options)}")
        tone.find_element("id", "start").click()
        native = subprocess.Popen([f"{native_build}/anatomy", "--data", data, "--window", "640x480"],
                                  env=env, stderr=subprocess.DEVNULL)
        subprocess.run(["xdotool", "search", "--sync", "--class", "Anatomy", "windowfocus", "--sync"], env=env,
                       check=True, stdout=subprocess.DEVNULL)
        time.sleep(3)  # the title
        chromium = processes(service)
        floor = processes(tone_service)
        if tone.execute_script("return window.toneState") != "running":
            raise RuntimeError("the tone page's sound did not start")
        kinds = {}
        for pid in chromium:
            kinds.setdefault(kind(pid), []).append(pid)
        print(f"{'':26} {'page':>8} {'window':>8} {'floor':>8}  (per cent of a core; the floor a tone through a worklet"
              f" with {audio_options}; the page's processes by kind)")
        for name, keys in ROAD:
            for k in keys:
                ActionChains(driver).send_keys(Keys.ENTER if k == "Enter" else k).perform()
                subprocess.run(["xdotool", "key", "Return" if k == "Enter" else k], env=env, check=True)
                time.sleep(1.5)
            time.sleep(2)
            parts0 = {k: cpu_seconds(p) for k, p in kinds.items()}
            threads0 = thread_seconds(chromium)
            page0, native0, floor0, t0 = cpu_seconds(chromium), cpu_seconds([native.pid]), cpu_seconds(floor), time.monotonic()
            time.sleep(seconds)
            page1, native1, floor1, t1 = cpu_seconds(chromium), cpu_seconds([native.pid]), cpu_seconds(floor), time.monotonic()
            parts = " ".join(f"{k} {100 * (cpu_seconds(p) - parts0[k]) / (t1 - t0):.2f}%" for k, p in sorted(kinds.items()))
            print(f"{name:26} {100 * (page1 - page0) / (t1 - t0):7.2f}% {100 * (native1 - native0) / (t1 - t0):7.2f}%"
                  f" {100 * (floor1 - floor0) / (t1 - t0):7.2f}%  {parts}")
            threads = thread_seconds(chromium)
            busiest = sorted(((v - threads0.get(k, 0), k) for k, v in threads.items()), reverse=True)[:6]
            print(" " * 54 + "busiest threads: " +
                  ", ".join(f"{k} {100 * v / (t1 - t0):.2f}%" for v, k in busiest if v > 0))
        counts = driver.execute_script("return Module.page.audioCounts()")
        print(f"the page's audio worklet: {counts['played']} samples played, {counts['dropped']} dropped,"
              f" {counts['missing']} missing while sound played")
    finally:
        for browser in (driver, tone):
            if browser:
                browser.quit()
        server.shutdown()
        tone_server.shutdown()
        if native:
            native.terminate()
            native.wait()
        display.terminate()
        subprocess.run(["rm", "-rf", work])


main()
