// Plays the program's mixed output: chunks of samples at the context's rate
// come from the page, each with the most that may stay queued (what the
// program's clock is ahead, and some slack); what is missing is silence, and a
// backlog beyond that is dropped from its oldest end, so that the sound keeps
// up with the picture.
class AnatomyOutput extends AudioWorkletProcessor {
  constructor() {
    super();
    this.chunks = [];
    this.offset = 0;  // into the first chunk
    this.queued = 0;
    // Samples played and dropped, told to the page now and then.
    this.played = 0;
    this.dropped = 0;
    this.blocks = 0;
    this.port.onmessage = (e) => {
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
    let i = 0;
    while (i < out.length && this.chunks.length) {
      const c = this.chunks[0];
      const n = Math.min(out.length - i, c.length - this.offset);
      out.set(c.subarray(this.offset, this.offset + n), i);
      i += n;
      this.offset += n;
      if (this.offset === c.length) {
        this.chunks.shift();
        this.queued -= c.length;
        this.offset = 0;
      }
    }
    out.fill(0, i);
    this.played += i;
    if (++this.blocks % 64 === 0) this.port.postMessage({played: this.played, dropped: this.dropped});
    return true;
  }
}

registerProcessor('anatomy-output', AnatomyOutput);
