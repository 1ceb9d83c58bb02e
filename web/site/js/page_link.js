// The link that opens a program with keys already typed: the page's own address with its
// settings, and the keys as `keys=` in the form keys.js reads (unreserved characters as they
// are, every other byte as %XX, so that Enter is %0D).
const unreserved = /^[A-Za-z0-9\-._~]$/;

export function key_query_text(bytes) {
  let text = '';
  for (const byte of bytes) {
    const character = String.fromCharCode(byte);
    text += byte < 0x80 && unreserved.test(character)
      ? character : `%${byte.toString(16).toUpperCase().padStart(2, '0')}`;
  }
  return text;
}

// `address`: the page's location; `bytes`: every key typed in this run, the link's own first.
export function link_with_keys(address, bytes) {
  const url = new URL(address);
  const kept = new URLSearchParams(url.search);
  kept.delete('keys');
  const query = kept.toString();
  const keys = bytes.length > 0 ? `keys=${key_query_text(bytes)}` : '';
  url.search = [query, keys].filter((part) => part !== '').join('&');
  url.hash = '';
  return url.href;
}
