// The game's sound on the audio thread. The page mixes on its own thread (the game's mixer lives
// in the WebAssembly memory, which this thread cannot see) and posts interleaved stereo blocks;
// this plays them in order and tells the page how many frames it took, so the page sends as
// many again. A late block leaves silence, never a repeat; the queue never grows past what the
// page primed it with.
class WardRoundOutput extends AudioWorkletProcessor {
  constructor() {
    super();
    this.blocks = [];
    this.at = 0;
    this.taken = 0;
    this.port.onmessage = (e) => this.blocks.push(e.data);
  }

  process(inputs, outputs) {
    const out = outputs[0];
    const left = out[0], right = out[1] || out[0];
    let i = 0;
    while (i < left.length && this.blocks.length > 0) {
      const block = this.blocks[0];
      for (; i < left.length && this.at < block.length; this.at += 2, ++i) {
        left[i] = block[this.at];
        right[i] = block[this.at + 1];
      }
      if (this.at >= block.length) {
        this.blocks.shift();
        this.at = 0;
      }
    }
    for (; i < left.length; ++i) left[i] = right[i] = 0;
    this.taken += left.length;
    if (this.taken >= 512) {
      this.port.postMessage(this.taken);
      this.taken = 0;
    }
    return true;
  }
}

registerProcessor('wardround-output', WardRoundOutput);
