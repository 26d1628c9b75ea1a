#!/usr/bin/env bash
# import and export of tallomere-tool: KVTML, TSV and CSV files of other
# vocabulary programs in and out, lessons as wordlists, bad files refused.
set -u
source "$(dirname "$0")/support/tool_test.sh" "$1"

# A KVTML 2 file of the shape KDE's trainers write: three lessons, one nested.
cat > "$home/course.kvtml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE kvtml PUBLIC "kvtml2.dtd" "http://edu.kde.org/kvtml/kvtml2.dtd">
<kvtml version="2.0">
  <information><generator>trainer</generator><title>Fruit course</title></information>
  <identifiers>
    <identifier id="0"><name>English</name><locale>en</locale></identifier>
    <identifier id="1"><name>German</name><locale>de</locale></identifier>
  </identifiers>
  <entries>
    <entry id="0">
      <translation id="0"><text>kiwi</text><pronunciation>'kiwi</pronunciation><comment>also a bird</comment></translation>
      <translation id="1"><text>a green fruit</text><example>Kiwis are green.</example></translation>
    </entry>
    <entry id="1"><translation id="0"><text>grape</text></translation><translation id="1"><text>a vine fruit</text></translation></entry>
    <entry id="2"><translation id="0"><text>lime</text></translation><translation id="1"><text>a sour fruit &amp; green</text></translation></entry>
  </entries>
  <lessons>
    <container><name>Sweet</name><inpractice>true</inpractice><entry id="0"/><entry id="1"/>
      <container><name>Sour</name><entry id="2"/></container>
    </container>
    <container><name>Empty</name></container>
  </lessons>
</kvtml>
XML
expect kvtml_import "3
English\\\\Fruit course\\\\Sweet.wlf
English\\\\Fruit course\\\\Sour.wlf" 0 -- out import "$home/course.kvtml"
expect kvtml_word "reference: also a bird" 0 -- bash -c "\"$tool\" --home \"$home\" word show 0 | grep '^reference:'"
expect kvtml_meaning "meaning: a sour fruit & green" 0 -- bash -c "\"$tool\" --home \"$home\" word show 2 | grep '^meaning:'"
expect kvtml_wordlist "kiwi
grape" 0 -- bash -c "tr -d '\r' < \"$home/English/Fruit course/Sweet.wlf\""

# Out and back in: KVTML keeps every text, TSV and CSV too.
expect kvtml_export "2" 0 -- out export "$home/English/Fruit course/Sweet.wlf" "$home/sweet.kvtml"
expect kvtml_export_text "1" 0 -- bash -c "grep -c '<example>Kiwis are green.</example>' \"$home/sweet.kvtml\""
for format in tsv csv kvtml; do
  fresh=$(mktemp -d)
  "$tool" --home "$fresh" import "$home/sweet.kvtml" >/dev/null 2>&1
  expect "${format}_round_trip_export" "2" 0 -- \
    "$tool" --home "$fresh" export "$fresh/English/Sweet/Sweet.wlf" "$fresh/out.$format"
  again=$(mktemp -d)
  expect "${format}_round_trip_import" "2" 0 -- \
    bash -c "\"$tool\" --home \"$again\" import \"$fresh/out.$format\" 2>/dev/null | head -1"
  expect "${format}_round_trip_word" "$("$tool" --home "$home" word show 0 | grep -v '^number')" 0 -- \
    bash -c "\"$tool\" --home \"$again\" word show 0 | grep -v '^number'"
  rm -rf "$fresh" "$again"
done

# A format named on the command line, for files whose extension does not say it.
printf 'plum\ta purple fruit\n' > "$home/plums.dat"
expect named_format_import "1
English\\\\plums.wlf" 0 -- out import "$home/plums.dat" --format tsv
expect named_format_export "1" 0 -- out export "$home/English/plums.wlf" "$home/plums.out" --format csv
expect named_format_written "plum,a purple fruit" 0 -- bash -c "sed -n 2p \"$home/plums.out\" | cut -d, -f1,4"

# A link stays a link, and a named pipe takes the words as they are written.
echo old >"$home/kept.out"
ln -s kept.out "$home/link.out"
expect export_to_link "1" 0 -- out export "$home/English/plums.wlf" "$home/link.out" --format csv
expect link_stays "kept.out" 0 -- readlink "$home/link.out"
expect linked_file_written "plum,a purple fruit" 0 -- bash -c "sed -n 2p \"$home/kept.out\" | cut -d, -f1,4"
mkfifo "$home/pipe.out"
timeout 10 cat "$home/pipe.out" >"$home/from_pipe" &  # bounded: a pipe replaced by a file is never written
expect export_to_pipe "1" 0 -- out export "$home/English/plums.wlf" "$home/pipe.out" --format csv
wait
expect pipe_stays "yes" 0 -- bash -c "[ -p \"$home/pipe.out\" ] && echo yes"
expect pipe_read "plum,a purple fruit" 0 -- bash -c "sed -n 2p \"$home/from_pipe\" | cut -d, -f1,4"

# Bad files are refused whole, with the reason, and register nothing.
printf '<kvtml version="2.0"><entries><entry id="0"><translation id="0"><text>x</text>' \
  > "$home/broken.kvtml"
printf '\xff\xfew\x00o\x00r\x00d\x00' > "$home/utf16.txt"
before=$(out word list --count 100 | wc -l)
expect malformed_xml_status 1 0 -- bash -c "\"$tool\" --home \"$home\" import \"$home/broken.kvtml\" >/dev/null 2>&1; echo \$?"
expect malformed_xml_says "line" 0 -- bash -c "\"$tool\" --home \"$home\" import \"$home/broken.kvtml\" 2>&1 | grep -o 'line' | head -1"
expect utf16_says "UTF-16" 0 -- bash -c "\"$tool\" --home \"$home\" import \"$home/utf16.txt\" 2>&1 | grep -o 'UTF-16'"
expect nothing_registered "$before" 0 -- bash -c "\"$tool\" --home \"$home\" word list --count 100 2>/dev/null | wc -l"
expect unknown_format 2 0 -- bash -c "\"$tool\" --home \"$home\" import \"$home/file.xyz\" >/dev/null 2>&1; echo \$?"

# A wordlist that cannot be written (a full disk) fails the import, though its
# words were registered.
printf 'apple\tfruit\n' >"$home/known.tsv"
t word add apple --meaning fruit >/dev/null
expect wordlist_unwritten "Total 1 items have been processed.
Can't write '$home/English/known.wlf'.
1" 1 -- env TALLOMERE_TEST_FAULT_AT=3 TALLOMERE_TEST_FAULT_MODE=full \
  "$tool" --home "$home" import "$home/known.tsv" --words existing

finish interchange_tool
