// Plays the program's mixed output: chunks of samples at the context's rate
// come from the page; what is missing is silence, and a backlog beyond the
// limit is dropped from its oldest end so that sound keeps up with the picture.
class AnatomyOutput extends AudioWorkletProcessor {
  constructor() {
    super();
    this.chunks = [];
    this.offset = 0;  // into the first chunk
    this.queued = 0;
    this.limit = sampleRate / 5;
    this.port.onmessage = (e) => {
      this.chunks.push(e.data);
      this.queued += e.data.length;
      while (this.queued - this.offset > this.limit && this.chunks.length > 1) {
        this.queued -= this.chunks[0].length;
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
    return true;
  }
}

registerProcessor('anatomy-output', AnatomyOutput);
