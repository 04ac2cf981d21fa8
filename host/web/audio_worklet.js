// Plays the program's mixed output: chunks of samples at the context's rate
// come from the page, each with the most that may stay queued (what the
// program's clock is ahead, and some slack). Playing starts, and starts again
// after the queue ran dry, only once kStart samples are queued, so that the
// page's turns do not cut the sound; a backlog beyond the most kept is
// dropped from its oldest end, so that the sound keeps up with the picture.
// The page says when the program has gone quiet: it sends no silence, and
// the queue running dry then is no gap.
const kStart = 2400;

class AnatomyOutput extends AudioWorkletProcessor {
  constructor() {
    super();
    this.chunks = [];
    this.offset = 0;  // into the first chunk
    this.queued = 0;
    this.playing = false;
    this.quiet = false;
    this.resting = false;  // since the page said the program went quiet, nothing sounded
    // Told to the page now and then: samples played, dropped from the
    // backlog, played that were not silent, and missing while sound played.
    this.played = 0;
    this.dropped = 0;
    this.sounding = 0;
    this.missing = 0;
    this.blocks = 0;
    this.port.onmessage = (e) => {
      if (e.data.quiet) {
        this.quiet = true;
        this.resting = true;
        this.playing = true;  // what is queued plays out
        return;
      }
      this.quiet = false;
      this.chunks.push(e.data.samples);
      this.queued += e.data.samples.length;
      while (this.queued - this.offset > e.data.keep && this.chunks.length > 1) {
        this.queued -= this.chunks[0].length;
        this.dropped += this.chunks[0].length - this.offset;
        this.chunks.shift();
        this.offset = 0;
      }
    };
  }

  process(inputs, outputs) {
    const out = outputs[0][0];
    if (!this.playing && this.queued - this.offset >= kStart) this.playing = true;
    let i = 0;
    while (this.playing && i < out.length && this.chunks.length) {
      const c = this.chunks[0];
      const n = Math.min(out.length - i, c.length - this.offset);
      for (let k = 0; k < n; ++k) {
        const v = c[this.offset + k];
        out[i + k] = v;
        if (v !== 0) ++this.sounding;
      }
      if (this.resting && c.subarray(this.offset, this.offset + n).some((v) => v !== 0)) {
        this.resting = false;  // the first sound after a rest: the page times it
        this.port.postMessage({onset: true});
      }
      i += n;
      this.offset += n;
      if (this.offset === c.length) {
        this.chunks.shift();
        this.queued -= c.length;
        this.offset = 0;
      }
    }
    if (this.playing && i < out.length) {
      if (!this.quiet) this.missing += out.length - i;
      this.playing = false;
    }
    out.fill(0, i);
    this.played += i;
    if (++this.blocks % 64 === 0) {
      this.port.postMessage({played: this.played, dropped: this.dropped, sounding: this.sounding,
                             missing: this.missing});
    }
    return true;
  }
}

registerProcessor('anatomy-output', AnatomyOutput);
