#!/usr/bin/env bash
# minidic build, lookup and copy of tallomere-tool.
set -u
source "$(dirname "$0")/support/tool_test.sh" "$1"

expect lookup_without_dic "no mini dictionary at ${home}/ekesdic.idx" 1 -- t minidic lookup apple
printf '# headword\tflags\ttext\napple\tn.\ta round fruit\nrun\tvt.vi.\tto move fast\\non foot\nrunner\tn.\tone who runs\nuse\t0x41\tto employ\n' > "$home/src.tsv"
expect build "4 entries" 0 -- t minidic build "$home/src.tsv" "$home/ekesdic.idx"
expect data_written "" 0 -- test -s "$home/ekesdic.dat"
expect lookup_exact "apple
n.
a round fruit" 0 -- t minidic lookup Apple
expect lookup_suffix "runner
n.
one who runs" 0 -- t minidic lookup Running
expect lookup_less "use
n.v.
to employ" 0 -- t minidic lookup useless
expect lookup_step "run
vt.vi.
to move fast\\non foot" 0 -- t minidic lookup apple --step 1
expect lookup_step_back_end "apple
n.
a round fruit" 0 -- out minidic lookup apple --step -1
expect lookup_none "no entry for the word" 1 -- t minidic lookup 123
expect copy_new "0 registered" 0 -- t minidic copy run
expect copied_meaning2 "meaning2: to move fast\\non foot" 0 -- bash -c "\"$tool\" --home \"$home\" word show 0 | grep '^meaning2:'"
expect copy_again "0 already registered" 0 -- t minidic copy RUN
expect check "" 0 -- t dict check

# A folder as the source is not read as an empty list: the mini dictionary stays.
mkdir "$home/folder.tsv"
expect folder_source "cannot read $home/folder.tsv" 1 -- t minidic build "$home/folder.tsv" "$home/ekesdic.idx"
expect folder_source_kept "use
n.v.
to employ" 0 -- t minidic lookup useless

# A read-only mini dictionary is looked up in as any other: nothing writes it.
# (Root opens any file: the look-up then runs as another user.)
other_user_folder
cp "$home/ekesdic.idx" "$home/ekesdic.dat" "$locked/"
chmod 444 "$locked/ekesdic.idx" "$locked/ekesdic.dat"
expect read_only_lookup "apple
n.
a round fruit" 0 -- "${as_user[@]}" env XDG_CONFIG_HOME="$locked/config" "$tool" --home "$locked" minidic lookup apple
rm -rf "$locked"

# A data file cut short gives no entry, and no crash.
head -c 10 "$home/ekesdic.dat" > "$home/cut" && mv "$home/cut" "$home/ekesdic.dat"
expect cut_data "no entry for the word" 1 -- t minidic lookup use
printf 'x\tq.\ty\n' > "$home/bad.tsv"
expect bad_source "$home/bad.tsv: line 1: bad part flags 'q.'" 1 -- t minidic build "$home/bad.tsv" "$home/b.idx"
# A data file that does not reach the disk whole is not left behind as if
# written, and the one that was there stays.
python3 -c "import sys; sys.stdout.writelines(f'w{i:05d}\t1\tan entry long enough to fill the disk\n' for i in range(2000))" >"$home/many.tsv"
echo kept >"$home/full.dat"
expect full_disk_data "cannot write $home/full.dat" 1 -- \
  bash -c "trap '' XFSZ; ulimit -f 20; \"$tool\" --home \"$home\" minidic build \"$home/many.tsv\" \"$home/full.idx\""
expect full_disk_kept "kept" 0 -- cat "$home/full.dat"
expect full_disk_no_piece "" 1 -- test -e "$home/full.dat.part"

# An index that does not reach the disk whole (its data file did) ends the
# build, and the mini dictionary that was there still looks words up.
expect rebuild "4 entries" 0 -- t minidic build "$home/src.tsv" "$home/ekesdic.idx"
python3 -c "import sys; sys.stdout.writelines(f'w{i:05d}\t1\tx\n' for i in range(5000))" >"$home/short.tsv"
expect full_disk_index_status "1" 0 -- \
  bash -c "trap '' XFSZ; ulimit -f 100; \"$tool\" --home \"$home\" minidic build \"$home/short.tsv\" \"$home/ekesdic.idx\" >/dev/null 2>&1; echo \$?"
expect full_disk_index_kept "apple
n.
a round fruit" 0 -- t minidic lookup Apple
expect full_disk_index_rebuilt "5000 entries" 0 -- t minidic build "$home/short.tsv" "$home/ekesdic.idx"
expect full_disk_index_pieces_gone "" 1 -- test -e "$home/ekesdic.idx.part"

# A link at the index's name stays a link, and the file it names gets the new
# index beside the data written through the link next to it: the mini
# dictionary behind the links looks the new entries up.
mkdir "$home/shared"
ln -s shared/ekesdic.idx "$home/linked.idx"
ln -s shared/ekesdic.dat "$home/linked.dat"
expect link_build "4 entries" 0 -- t minidic build "$home/src.tsv" "$home/linked.idx"
expect link_stays "shared/ekesdic.idx" 0 -- readlink "$home/linked.idx"
expect link_target_lookup "runner
n.
one who runs" 0 -- env XDG_CONFIG_HOME="$home/shared/config" "$tool" --home "$home/shared" minidic lookup runner

finish "minidic tool"
