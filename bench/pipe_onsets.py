"""Drains a sound server's pipe sink (16-bit mono at 48 kHz) and writes, for
every sound that follows at least a second of silence, the time (steady
clock, seconds) its first sample came out of the pipe.
    pipe_onsets.py PIPE OUT"""
import array
import sys
import time

RATE = 48000


def main():
    zeros = RATE
    with open(sys.argv[1], "rb", buffering=0) as pipe, open(sys.argv[2], "a", buffering=1) as out:
        odd = b""
        while True:
            data = pipe.read(65536)
            now = time.monotonic()
            if not data:
                return
            data = odd + data
            even = len(data) - len(data) % 2
            odd = data[even:]
            if data[:even].count(0) == even:
                zeros += even // 2
                continue
            samples = array.array("h")
            samples.frombytes(data[:even])
            for i, v in enumerate(samples):
                if v == 0:
                    zeros += 1
                    continue
                if zeros >= RATE:
                    # The chunk came out whole when its first sample was played.
                    out.write("%.4f\n" % (now + i / RATE))
                zeros = 0


main()
