#!/usr/bin/perl
# Writes an editor's exchange with decktag-lsp to standard output: the
# deck DECK opened under URI, then a hover, a completion, the quick
# fixes, the outline, an incremental change, a message that is no JSON,
# an unknown method, the shutdown and exit.
#
#   exchange.pl DECK URI > messages
use strict;
use warnings;

my ($deck_file, $uri) = @ARGV;
open my $f, '<:raw', $deck_file or die "$deck_file: $!\n";
my $deck = do { local $/; <$f> };
for ($deck) {
  s/([\\"])/\\$1/g;
  s/\r/\\r/g;
  s/\n/\\n/g;
  s/([\x00-\x1f])/sprintf("\\u%04x", ord $1)/ge;
}
my $document = qq({"uri":"$uri"});
my $id = 0;
sub request {
  my ($method, $params) = @_;
  $id++;
  return qq({"jsonrpc":"2.0","id":$id,"method":"$method","params":$params});
}
sub notification {
  my ($method, $params) = @_;
  return qq({"jsonrpc":"2.0","method":"$method","params":$params});
}
my @messages = (
  request('initialize', '{"capabilities":{}}'),
  notification('initialized', '{}'),
  notification('textDocument/didOpen',
    qq({"textDocument":{"uri":"$uri","languageId":"decktag","version":1,"text":"$deck"}})),
  request('textDocument/hover', qq({"textDocument":$document,"position":{"line":3,"character":1}})),
  request('textDocument/completion', qq({"textDocument":$document,"position":{"line":0,"character":1}})),
  request('textDocument/codeAction',
    qq({"textDocument":$document,"range":{"start":{"line":44,"character":0},"end":{"line":45,"character":0}},"context":{"diagnostics":[]}})),
  request('textDocument/documentSymbol', qq({"textDocument":$document})),
  notification('textDocument/didChange',
    qq({"textDocument":{"uri":"$uri","version":2},"contentChanges":[{"range":{"start":{"line":44,"character":0},"end":{"line":44,"character":7}},"text":"CLVRT  "}]})),
  '{"jsonrpc":"2.0","id":99,"method":',
  request('textDocument/rename', '{}'),
  request('shutdown', 'null'),
  notification('exit', 'null'),
);
binmode STDOUT;
print map { 'Content-Length: ' . length($_) . "\r\n\r\n" . $_ } @messages;
