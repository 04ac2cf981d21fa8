"""The page in Chromium, headless: it loads from a local server, starts its
sound on its start screen before the title, takes keys, the pointer and
touches, shows the screens the headless host shows for the same keys (scaled
to 4:3 on the canvas), shows in Hebrew a missing file, a page opened from a
file and sound the browser does not start, ends on an end screen that starts
the program again, opens with no server after one visit, and logs no error.

usage: page_test.py NATIVE_BINARY DATA_DIR WEB_DIR"""
import base64
import http.server
import io
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

SKIP = 77


def need(module):
    try:
        return __import__(module)
    except ImportError:
        print(f"no {module} (scripts/install-web-deps installs it)")
        sys.exit(1 if os.environ.get("CI") == "true" else SKIP)


need("PIL")
need("selenium")
from PIL import Image, ImageChops, ImageStat  # noqa: E402
from selenium import webdriver  # noqa: E402
from selenium.webdriver.chrome.service import Service  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

for tool in ("/usr/bin/chromium", "/usr/bin/chromedriver"):
    if not os.path.exists(tool):
        print(f"no {tool} (scripts/install-web-deps installs it)")
        sys.exit(1 if os.environ.get("CI") == "true" else SKIP)
native, data, web = (os.path.abspath(p) for p in sys.argv[1:4])
if not os.path.exists(os.path.join(web, "anatomy.js")):
    print(f"no {web}/anatomy.js (scripts/build-web makes it)")
    sys.exit(1 if os.environ.get("CI") == "true" else SKIP)

# The keys of each step (after those of the steps before it), as the headless
# host types them and as the browser does.
STEPS = [
    ("title", [], []),
    ("main menu", ["Enter"], [Keys.ENTER]),
    ("chapter 1", ["1", "1", "Enter"], ["1", "1", Keys.ENTER]),
]


def reference(keys, work, data_dir=None, dump=True):
    """The headless host's screen after `keys`, as an RGB image."""
    script = "wait 3000\n" + "".join(f"key {k}\nwait 1500\n" for k in keys) + ("dump ref.bin\n" if dump else "")
    path = os.path.join(work, "ref.script")
    with open(path, "w") as f:
        f.write(script)
    subprocess.run([native, "--headless", "--script", path, "--data", data_dir or data, "--seed", "1"], cwd=work,
                   check=True)
    if not dump:
        return None
    with open(os.path.join(work, "ref.bin"), "rb") as f:
        dump = f.read()
    pal = bytes(((v & 0x3F) << 2) | ((v & 0x3F) >> 4) for v in dump[64000:64768])
    rgb = bytearray(64000 * 3)
    for i, c in enumerate(dump[:64000]):
        rgb[i * 3:i * 3 + 3] = pal[c * 3:c * 3 + 3]
    return Image.frombytes("RGB", (320, 200), bytes(rgb))


STEP_PICTURES = []


def type_keys(driver, keys):
    for k in keys:
        ActionChains(driver).send_keys(k).perform()
        time.sleep(1.0)


def wait_for_picture(driver, want, blinking=None):
    """Waits (animations come round again) for the picture; returns it or the last one shown.
    `blinking` is a box left out of the comparison."""
    deadline = time.time() + 30
    while True:
        got = page_frame(driver)
        if blinking:
            got.paste((0, 0, 0), blinking)
        if differing_pixels(got, want) == 0 or time.time() > deadline:
            return got
        time.sleep(0.05)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    missing = ()  # names answered with 404

    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=web, **kwargs)

    def send_head(self):
        if any(self.path.split("?")[0].endswith(m) for m in self.missing):
            self.send_error(404)
            return None
        return super().send_head()

    def log_message(self, *args):
        pass


class QuietServer(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        pass  # a page that stops loading at a failure leaves its other requests cut


def serve(handler=QuietHandler):
    server = QuietServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def panel_text(driver):
    return driver.execute_script("const p = document.getElementById('panel');"
                                 "return p.hidden ? '' : p.textContent.replace(/\\s+/g, ' ')")


def wait_for_panel(driver, text, seconds=20):
    deadline = time.time() + seconds
    while text not in panel_text(driver) and time.time() < deadline:
        time.sleep(0.1)
    return panel_text(driver)


def start(driver):
    """Waits for the start screen and presses its button."""
    shown = wait_for_panel(driver, "להתחלה")
    if "להתחלה" not in shown:
        raise RuntimeError(f"no start screen: {shown}")
    driver.find_element("css selector", "#buttons button").click()


def chromium(size="1100,900"):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for a in ["--headless=new", "--no-sandbox", f"--window-size={size}", "--mute-audio"]:
        options.add_argument(a)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def page_frame(driver):
    raw = base64.b64decode(driver.execute_script("return Module.page.frame()"))
    return Image.frombytes("RGBA", (320, 200), raw).convert("RGB")


def differing_pixels(a, b):
    diff = ImageChops.difference(a, b).convert("L")
    return sum(1 for v in diff.getdata() if v)


def failures_shown(driver):
    """A missing file and a page opened from a file are told on the page in Hebrew."""
    failed = []
    server = serve(type("Missing", (QuietHandler,), {"missing": (".data",)}))
    cases = [
        ("a missing data file", f"http://127.0.0.1:{server.server_port}/index.html", "לא נמצא בשרת (שגיאה 404)"),
        ("a page opened from a file", f"file://{web}/index.html", "file://"),
    ]
    try:
        for name, url, want in cases:
            driver.get(url)
            shown = wait_for_panel(driver, want, 10)
            print(f"{name}: {shown}")
            if want not in shown or "לטעון את הדף מחדש" not in shown:
                failed.append(f"{name}: the page shows {shown!r}")
    finally:
        server.shutdown()
        server.server_close()
    return failed


def drawn(picture):
    """Where a picture is not black, in white."""
    return picture.convert("L").point(lambda v: 255 if v else 0).convert("RGB")


def status_keys(driver, want):
    """The keys the status bar names, each isolated left to right, are shown
    right to left in the order the Hebrew sentence names them."""
    keys = driver.execute_script(
        "return [...document.querySelectorAll('#status kbd')].map((k) => {"
        " const r = k.getBoundingClientRect(), s = getComputedStyle(k);"
        " return [k.textContent, r.left, r.right, s.unicodeBidi, s.direction]; })")
    print(f"status bar keys: {keys}")
    names = [k[0] for k in keys]
    if names != want:
        return [f"status bar: keys {names}, not {want}"]
    failed = [f"status bar: {k[0]} is not isolated left to right ({k[3]}, {k[4]})" for k in keys
              if (k[3], k[4]) != ("isolate", "ltr")]
    failed += [f"status bar: {a[0]} is not right of {b[0]}" for a, b in zip(keys, keys[1:]) if a[1] < b[2]]
    return failed


# The most a first sound after a rest may come late: from the program handing
# it over to the worklet playing it (the context resumed if it was suspended),
# and on through the context's own output latency to the speaker.
ONSET_MS = 150


def sound_after_rest(driver):
    """On a still page the context is suspended; a note handed over then is
    played from its first sample, soon, and whole."""
    deadline = time.time() + 10
    while "suspended" not in driver.execute_script("return Module.page.audioState()") and time.time() < deadline:
        time.sleep(0.2)
    state = driver.execute_script("return Module.page.audioState()")
    if "suspended" not in state:
        return [f"sound: the context is not suspended on a still page ({state})"]
    before = driver.execute_script("return [Module.page.audioOnsets().length, Module.page.audioCounts()]")
    # A tenth of a second of a square wave at 400 Hz.
    driver.execute_script("const note = new Int16Array(4800).map((_, i) => (i % 120 < 60 ? 8000 : -8000));"
                          "Module.page.pushAudio(note, 9600)")
    deadline = time.time() + 5
    while time.time() < deadline:
        onsets, counts = driver.execute_script("return [Module.page.audioOnsets(), Module.page.audioCounts()]")
        if len(onsets) > before[0] and counts["sounding"] - before[1]["sounding"] >= 4800:
            break
        time.sleep(0.1)
    latency = driver.execute_script("return Module.page.audioLatencyMs()")
    print(f"sound after a rest: {onsets[before[0]:]}, {counts['sounding'] - before[1]['sounding']} samples sounded,"
          f" the context's own output latency {latency:.1f} ms")
    if len(onsets) == before[0]:
        return ["sound: a note after a rest was not played"]
    onset = onsets[before[0]]
    failed = []
    if not onset["suspended"]:
        failed.append(f"sound: the context was not suspended for the rest: {onset}")
    if onset["ms"] + latency > ONSET_MS:
        failed.append(f"sound: a note after a rest is heard {onset['ms'] + latency:.0f} ms late (at most {ONSET_MS})")
    if counts["dropped"] != before[1]["dropped"] or counts["sounding"] - before[1]["sounding"] < 4800:
        failed.append(f"sound: the note after a rest was cut: {before[1]} then {counts}")
    # Every other rest of the run: the program's own notes after it.
    failed += [f"sound: a note of the program after a rest is heard {o['ms'] + latency:.0f} ms late" for o in onsets
               if o["ms"] + latency > ONSET_MS]
    return failed


def audio_refused():
    """A start without a gesture the browser accepts (a scripted click) leaves
    the sound suspended: the page says so, a real click on "try again" starts
    the sound and the program, and "go on without sound" starts the program
    with no sound computed."""
    failed = []
    server = serve()
    driver = chromium()
    try:
        for choice in ("לנסות שוב", "להמשיך בלי קול"):
            driver.get(f"http://127.0.0.1:{server.server_port}/index.html")
            wait_for_panel(driver, "להתחלה")
            driver.execute_script("document.querySelector('#buttons button').click()")
            shown = wait_for_panel(driver, "הדפדפן לא הפעיל את הקול", 10)
            print(f"sound refused: {shown}")
            if "הדפדפן לא הפעיל את הקול" not in shown or choice not in shown:
                failed.append(f"sound refused: the page shows {shown!r}")
                continue
            button = next(b for b in driver.find_elements("css selector", "#buttons button") if b.text == choice)
            button.click()
            got = wait_for_picture(driver, STEP_PICTURES[0])
            state = driver.execute_script("return Module.page.audioState()")
            counts = driver.execute_script("return Module.page.audioCounts()")
            print(f"sound refused, then {choice}: title {'shown' if differing_pixels(got, STEP_PICTURES[0]) == 0 else 'not shown'},"
                  f" sound {state}, {counts}")
            if differing_pixels(got, STEP_PICTURES[0]) != 0:
                failed.append(f"sound refused, then {choice}: the title is not shown")
            if choice == "לנסות שוב" and (state != "running worklet" or counts["sounding"] == 0):
                failed.append(f"sound refused, then {choice}: the title's tune is not played ({state}, {counts})")
            if choice == "להמשיך בלי קול" and (state != "none" or driver.execute_script("return Module.page.audioSamples()")):
                failed.append(f"sound refused, then {choice}: sound is still made ({state})")
    finally:
        driver.quit()
        server.shutdown()
        server.server_close()
    return failed


def tap(driver, x, y):
    for kind, points in (("touchStart", [{"x": x, "y": y}]), ("touchEnd", [])):
        driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})


def tap_element(driver, selector):
    r = driver.execute_script(f"const r = document.querySelector('{selector}').getBoundingClientRect();"
                              "return [r.x + r.width / 2, r.y + r.height / 2]")
    tap(driver, *r)
    time.sleep(1.0)


def touch_keys(work):
    """On a phone the keys under the picture type, a swipe moves the marker,
    and the picture fits the space left beside them, upright and on its side."""
    failed = []
    server = serve()
    driver = chromium()
    try:
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        for size in ((412, 915), (915, 412)):
            driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                   {"width": size[0], "height": size[1], "deviceScaleFactor": 2, "mobile": True})
            driver.get(f"http://127.0.0.1:{server.server_port}/index.html")
            wait_for_panel(driver, "להתחלה")
            tap_element(driver, "#buttons button")
            wait_for_picture(driver, STEP_PICTURES[0])
            boxes = driver.execute_script(
                "const b = (id) => document.getElementById(id).getBoundingClientRect();"
                "return [b('canvas').bottom, b('keys').top, b('keys').bottom, b('bar').bottom, innerHeight,"
                " document.getElementById('keys').scrollWidth <= innerWidth]")
            print(f"touch at {size}: picture ends at {boxes[0]}, keys {boxes[1]} to {boxes[2]}, bar ends at {boxes[3]}"
                  f" of {boxes[4]}; the keys fit the width: {boxes[5]}")
            if not (boxes[0] <= boxes[1] and boxes[3] <= boxes[4] + 0.5 and boxes[5] and boxes[2] > boxes[1]):
                failed.append(f"touch at {size}: the picture, keys and bar do not fit the page: {boxes}")
            # The digits read 1 to 9 right to left, as the page reads, on one row, each key wide and tall enough to tap.
            digits = driver.execute_script(
                "return [...document.querySelectorAll('#keys button[data-code^=Digit]')].map((k) => {"
                " const r = k.getBoundingClientRect(); return [k.textContent, r.left, r.top, r.width, r.height]; })")
            order = [d[0] for d in sorted(digits, key=lambda d: -d[1])]
            small = [d[0] for d in digits if min(d[3], d[4]) < 40]
            if order != [str(n) for n in range(1, 10)] or len({round(d[2]) for d in digits}) != 1 or small:
                failed.append(f"touch at {size}: the digits are {order} right to left on rows"
                              f" {sorted({round(d[2]) for d in digits})}, too small to tap: {small}")
        # The title's Enter, then "2": the quiz (its heading is the same whatever it asks).
        tap_element(driver, "#keys button[data-code=Enter]")
        got = wait_for_picture(driver, STEP_PICTURES[1])
        # A swipe down the picture moves the main menu's marker.
        r = driver.execute_script("const r = Module.canvas.getBoundingClientRect(); return [r.x, r.y, r.width, r.height]")
        x, y = r[0] + r[2] / 2, r[1] + r[3] * 0.3
        driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        for step in range(1, 11):
            driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                   {"type": "touchMove", "touchPoints": [{"x": x, "y": y + step * r[3] * 0.03}]})
            time.sleep(0.03)
        driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        time.sleep(0.5)
        column = (40, 40, 100, 120)
        moved = differing_pixels(page_frame(driver).crop(column), STEP_PICTURES[1].crop(column))
        print(f"touch: {moved} pixels of the marker's column changed after a swipe down")
        if moved == 0:
            failed.append("touch: a swipe down did not move the marker")
        # Each question has its palette: its heading is compared by where it is drawn.
        quiz = reference(["Enter", "2"], work)
        tap_element(driver, "#keys button[data-code=Digit2]")
        heading = (0, 0, 320, 18)
        deadline = time.time() + 10
        while True:
            got = page_frame(driver)
            same_heading = differing_pixels(drawn(got.crop(heading)), drawn(quiz.crop(heading))) == 0
            if same_heading or time.time() > deadline:
                break
            time.sleep(0.1)
        print(f"touch: a tap on 2 {'opens' if same_heading else 'does not open'} the quiz")
        if not same_heading:
            failed.append("touch: a tap on 2 did not open the quiz")
            got.save(os.path.join(work, "page-touch-quiz.png"))
    finally:
        driver.quit()
        server.shutdown()
        server.server_close()
    return failed


def main():
    server = serve()
    driver = chromium()
    failed = []
    work = tempfile.mkdtemp()
    try:
        driver.get(f"http://127.0.0.1:{server.server_port}/index.html")
        canvas = driver.find_element("id", "canvas")
        start(driver)
        typed = []
        for n, (name, keys, browser_keys) in enumerate(STEPS):
            typed += keys
            want = reference(typed, work)
            STEP_PICTURES.append(want)
            type_keys(driver, browser_keys)
            got = wait_for_picture(driver, want)
            if n == 0:
                print(f"title shown {driver.execute_script('return performance.now()') / 1000:.2f} s after the page was opened")
                # The start screen started the sound: the title's tune has played before its first key.
                counts = driver.execute_script("return Module.page.audioCounts()")
                print(f"sound before the title's first key: {driver.execute_script('return Module.page.audioState()')},"
                      f" {counts}")
                if counts["sounding"] == 0:
                    failed.append(f"the title's tune was not heard before its first key: {counts}")
            if differing_pixels(got, want) != 0:
                failed.append(f"{name}: the page's picture differs from the headless host's")
                got.save(os.path.join(work, f"page-{n}.png"))
                want.save(os.path.join(work, f"want-{n}.png"))
                continue
            # The canvas: the picture in the 4:3 rectangle, enlarged sharp then smooth.
            shot = Image.open(io.BytesIO(canvas.screenshot_as_png)).convert("RGB")
            x, y, w, h = driver.execute_script(
                "const c = Module.canvas, out = Module._malloc(24);"
                "Module._web_frame_layout(c.width, c.height, out);"
                "const v = Array.from(Module.HEAP32.subarray(out >> 2, (out >> 2) + 4));"
                "Module._free(out); return v;")
            if abs(w * 3 - h * 4) > 4:
                failed.append(f"{name}: the picture is {w} x {h}, not 4:3")
            scale = shot.width / driver.execute_script("return Module.canvas.width")
            box = [round(v * scale) for v in (x, y, x + w, y + h)]
            shown = shot.crop(box).resize((160, 120), Image.BOX)
            expected = want.resize((160, 120), Image.BOX)
            mean = sum(ImageStat.Stat(ImageChops.difference(shown, expected)).mean) / 3
            shot.save(os.path.join(work, f"canvas-{n}.png"))
            print(f"{name}: the same picture; on the canvas {w} x {h} at ({x}, {y}), mean difference {mean:.1f}")
            if mean > 6:
                failed.append(f"{name}: the canvas does not show the picture (mean difference {mean:.1f})")
            if n == 1:
                # The menu's tune: the worklet plays a second of it in about a second, with no gap.
                first = driver.execute_script("return Module.page.audioCounts()")
                time.sleep(1)
                counts = driver.execute_script("return Module.page.audioCounts()")
                played = counts["played"] - first["played"]
                print(f"sound: the worklet played {played} samples in a second; {counts}")
                if played < 40000 or counts["sounding"] == first["sounding"]:
                    failed.append(f"the sound does not flow: {first} then {counts}")
        failed += status_keys(driver, ["Enter", "Esc"])
        failed += sound_after_rest(driver)
        # The pointer, once a click on the picture has given it to the page,
        # moves the main menu's marker.
        driver.refresh()
        start(driver)
        wait_for_picture(driver, STEP_PICTURES[0])
        type_keys(driver, [Keys.ENTER])
        wait_for_picture(driver, STEP_PICTURES[1])
        ActionChains(driver).move_to_element(driver.find_element("id", "canvas")).click().perform()
        time.sleep(0.5)
        if not driver.execute_script("return document.pointerLockElement === Module.canvas"):
            failed.append("mouse: a click on the picture did not take the pointer")
        failed += status_keys(driver, ["F9"])
        for _ in range(10):
            ActionChains(driver).move_by_offset(0, 30).perform()
            time.sleep(0.05)
        time.sleep(0.5)
        # The marker's column, left of the menu's lines (the heart beside them beats).
        column = (40, 40, 100, 120)
        moved = differing_pixels(page_frame(driver).crop(column), STEP_PICTURES[1].crop(column))
        print(f"mouse: {moved} pixels of the marker's column changed after moving the pointer down")
        if moved == 0:
            failed.append("mouse: moving the pointer did not move the marker")

        # A setting changed on the settings screen is there again after a reload.
        settings_data = os.path.join(work, "data")
        subprocess.run(["cp", "-r", data, settings_data], check=True)
        change = ["Enter", "4", "Down", "Down", "Down", "Enter", "Esc"]
        reference(change, work, settings_data, dump=False)
        want = reference(["Enter", "4"], work, settings_data)
        marker = (90, 60, 121, 80)  # the marked value blinks
        want.paste((0, 0, 0), marker)
        driver.refresh()
        start(driver)
        wait_for_picture(driver, STEP_PICTURES[0])
        type_keys(driver, [Keys.ENTER, "4", Keys.DOWN, Keys.DOWN, Keys.DOWN, Keys.ENTER, Keys.ESCAPE])
        wait_for_picture(driver, STEP_PICTURES[1])
        time.sleep(3)  # the page writes the user's files back every two seconds
        driver.refresh()
        start(driver)
        wait_for_picture(driver, STEP_PICTURES[0])
        type_keys(driver, [Keys.ENTER, "4"])
        got = wait_for_picture(driver, want, marker)
        if differing_pixels(got, want) != 0:
            failed.append("settings: the changed setting is not there after a reload")
            got.save(os.path.join(work, "page-settings.png"))
            want.save(os.path.join(work, "want-settings.png"))
        else:
            print("settings: the changed setting is there after a reload")
        # Full screen on Alt+Enter and back, and on the button (the picture then covers it).
        full = []
        for toggle in ("alt", "alt", "button", "alt"):
            if toggle == "alt":
                ActionChains(driver).key_down(Keys.ALT).send_keys(Keys.ENTER).key_up(Keys.ALT).perform()
            else:
                driver.find_element("id", "fullscreen").click()
            time.sleep(1)
            full.append(driver.execute_script("return document.fullscreenElement !== null"))
        print(f"full screen after Alt+Enter, Alt+Enter, the button, Alt+Enter: {full}")
        if full != [True, False, True, False]:
            failed.append(f"full screen: {full} after Alt+Enter, Alt+Enter, the button, Alt+Enter")
        # Esc on the settings screen and on the main menu ends the program; the
        # end screen's button starts it again, from its title.
        type_keys(driver, [Keys.ESCAPE, Keys.ESCAPE])
        ended = wait_for_panel(driver, "הסתיימה", 5)
        print(f"after Esc, Esc: {ended}")
        if "התוכנה הסתיימה." not in ended or "להתחיל מחדש" not in ended:
            failed.append(f"the program did not end on Esc in the main menu: {ended}")
        else:
            driver.find_element("css selector", "#buttons button").click()
            got = wait_for_picture(driver, STEP_PICTURES[0])
            print(f"restarted: title {'shown' if differing_pixels(got, STEP_PICTURES[0]) == 0 else 'not shown'}")
            if differing_pixels(got, STEP_PICTURES[0]) != 0:
                failed.append("the end screen's button did not start the program again")
        errors = [e for e in driver.get_log("browser") if e["level"] == "SEVERE"]
        for e in errors:
            failed.append(f"console: {e['message']}")
        # After that visit the page opens with no server.
        driver.execute_async_script("const done = arguments[0]; navigator.serviceWorker.ready.then(() => done())")
        server.shutdown()
        server.server_close()
        driver.refresh()
        try:
            start(driver)
            got = wait_for_picture(driver, STEP_PICTURES[0])
            offline = differing_pixels(got, STEP_PICTURES[0]) == 0
        except RuntimeError as e:
            offline = False
            print(e)
        print(f"with the server stopped, the title is {'shown' if offline else 'not shown'}")
        if not offline:
            failed.append("offline: the page did not open with the server stopped")
        failed += failures_shown(driver)
        failed += touch_keys(work)
        failed += audio_refused()
    finally:
        driver.quit()
        server.shutdown()
    for f in failed:
        print("FAILED:", f)
    if failed:
        print(f"pictures kept in {work}")
    else:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failed else 0


sys.exit(main())
