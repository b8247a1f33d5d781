#!/usr/bin/env bash
# The world viewer headless on a fixture level: it loads the level, prints the load log with the
# timing of every step, draws two frames under the level's clear sky and writes the last as a PNG
# of the window's size; a picture that cannot be written fails the run. On
# the demo level it draws the landscape frame with its statistics lines, in wireframe, and with
# a fogged far band, under its own weather from the first frame, by day and by night, in rain and
# in a storm, with its lake's water from the first frame, its sand unclipped, and with its road
# seen from above and from a turned and pitched camera. The shipped demo level loads from the game folder without a fallback
# line, and its resource and models reports are written at the console; the sepia post effect
# tones its picture; one of its models is drawn on its own, the hauler's cabin also in a custom
# skin; its intro camera path places the
# camera; the live world's debug overlay marks the pick ray's hit and draws the navigation map's
# crosses over the demo level's wall; game objects, read with the game's resource types, stand on
# the terrain with their colliders drawn over them; the shadow-map cascade lays the demo tower's
# shadow on the terrain; a level file that does not exist fails the run.
# Arguments: the viewer, the fixture writer and a game folder, which is copied first.
set -uo pipefail
viewer=$1
fixture=$2
game=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
export LIBGL_ALWAYS_SOFTWARE=1
# The GL driver, unloaded with the last context, leaves blocks the leak checker would report.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# game_copy FOLDER: a copy of the game folder whose window is 512 x 384, a quarter of the game's
# 1024 x 768: the checks read shares of a picture's rows and columns, and the software renderer
# and the picture readers take a quarter of the time. Lengths in pixels (the streaks of rain and
# the stars' dashes) are half those of the game's window.
game_copy() {
    cp -r "$game" "$1"
    sed -i -e 's/r_width="[0-9]*"/r_width="512"/' -e 's/r_height="[0-9]*"/r_height="384"/' \
        -e 's/r_desiredWidth="[0-9]*"/r_desiredWidth="512"/' -e 's/r_desiredHeight="[0-9]*"/r_desiredHeight="384"/' \
        "$1/data/config.cfg"
}
game_copy "$work/game"
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR=$work/run
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

level=$("$fixture" "$work/level") || fail "the fixture was not written"
out=$("$viewer" --game "$work/game" --level "$level" --frames 2 --shot "$work/shot.png" 2>&1)
status=$?
echo "$out"
[[ $status -eq 0 ]] || fail "exit status $status on the fixture"
for step in Landscape Servers Nodes World Roadset Roads; do
    grep -q "^----------------------- $step loaded in: [0-9]*$" <<<"$out" || fail "no timing of the step $step"
done
grep -q "^worldview: 2 frames drawn$" <<<"$out" || fail "not two frames"
[[ "$(head -c 8 "$work/shot.png" | od -An -tx1 | tr -d ' \n')" == "89504e470d0a1a0a" ]] || fail "no PNG written"
# The fixture's clear weather: its sky, blue, fills the picture from the start camera.
grep -q "Error:WeatherManager\|Error: no valid weathers\|Error: There are no active weather" <<<"$out" &&
    fail "the fixture's weather did not load"
sky=$(python3 "$(dirname "$0")/png_coverage.py" "$work/shot.png" 0.0 1.0 8) || fail "the fixture's picture is not read"
echo "fixture picture: covered share and mean colour $sky"
awk '{ exit !($1 >= 0.95 && $4 > $3 && $3 > $2) }' <<<"$sky" || fail "the fixture's picture is not its blue sky"
# A picture that cannot be written (a full disk) is reported, and fails the run.
"$viewer" --game "$work/game" --level "$level" --frames 1 --shot /dev/full >"$work/full.txt" 2>&1
status=$?
[[ $status -eq 1 ]] || fail "exit status $status for a picture that was not written"
grep -qx "worldview: picture /dev/full not written" "$work/full.txt" || fail "no line for the picture that was not written"

# The shipped demo level, from the game folder's own data: every file of its folder is found.
demo=$("$viewer" --game "$work/game" --level 'data\maps\demo.ssl' --frames 1 2>&1)
status=$?
echo "$demo"
[[ $status -eq 0 ]] || fail "exit status $status on the demo level"
grep -q "^----------------------- Landscape loaded in: [0-9]*$" <<<"$demo" || fail "the demo level's landscape did not load"
for fallback in "Cannot read heightfield" "Cannot open watermap" "Error:No Beachset.xml file" \
    "Error: Couldn't load normal map" "Couldn't load shore line" "TileSet: cannot" "Couldn't load player pass map" \
    "Cant find server item" "failed for node"; do
    grep -qF "$fallback" <<<"$demo" && fail "the demo level logged: $fallback"
done
# The viewer's run leaves the game's configuration naming no level.
grep -qF 'levFileName="Empty"' "$work/game/data/config.cfg" || fail "the viewer saved its level as the game's"

# The level's own weather (the storm, drawn at random from the level's list) is in force from the
# first drawn frame: the band under the clouds, where the terrain does not reach, is cleared to its
# fog, not left black.
"$viewer" --game "$work/game" --level 'data\maps\demo.ssl' --frames 1 --shot "$work/first.png" >/dev/null 2>&1 ||
    fail "the first frame was not drawn"
first=$(python3 "$(dirname "$0")/png_coverage.py" "$work/first.png" 0.08 0.12 8) || fail "the first frame is not read"
echo "band under the clouds on the first frame: $first"
awk '{ exit !($2 > 40 && $3 > 40 && $4 > 40) }' <<<"$first" || fail "the first frame has a black band under the clouds"

# The resource reports and the models report of the demo level, asked for at the console.
reports=$("$viewer" --game "$work/game" --level 'data\maps\demo.ssl' --frames 1 \
    --command "/r_texturesInfo $work/textures.txt" --command "/r_vbInfo $work/vb.txt" \
    --command "/r_ibInfo $work/ib.txt" --command "/s_modelsInfo $work/models.txt" 2>&1)
for saved in "Textures info saved ok..." "Vertex buffers info saved ok..." "Index buffers info saved ok..." \
    "Models info saved ok..."; do
    grep -qxF "$saved" <<<"$reports" || fail "no line: $saved"
done
grep -q "^Total ApproxSize for all textures: [1-9]" "$work/textures.txt" || fail "no texture of the demo level counted"
grep -q "^Level name: demo$" "$work/models.txt" || fail "the models report does not name the demo level"

# From here on the runs set console variables for themselves only: the configuration the viewer
# saves stays as it is now.
cp "$work/game/data/config.cfg" "$work/config.cfg"

# The far pass alone (no full-detail rings) from the demo level's start camera: the terrain
# covers the lower half of the picture.
"$viewer" --game "$work/game" --level 'data\maps\demo.ssl' --set lsTransitionDivider=0 --frames 2 \
    --shot "$work/far.png" >"$work/far.txt" 2>&1 || fail "the far-pass picture was not drawn"
coverage=$(python3 "$(dirname "$0")/png_coverage.py" "$work/far.png" 0.5 1.0 8) || fail "the far-pass picture is not read"
echo "far pass, lower half: covered share and mean colour $coverage"
awk '{ exit !($1 >= 0.95) }' <<<"$coverage" || fail "the terrain covers too little of the lower half"

# The same view through the sepia post effect of data/PostEffects.xml: the green terrain turns
# brown (red above green above blue).
"$viewer" --game "$work/game" --level 'data\maps\demo.ssl' --set lsTransitionDivider=0 --post Sepia --frames 2 \
    --shot "$work/sepia.png" >"$work/sepia.txt" 2>&1 || fail "the sepia picture was not drawn"
toned=$(python3 "$(dirname "$0")/png_coverage.py" "$work/sepia.png" 0.5 1.0 8) || fail "the sepia picture is not read"
echo "sepia, lower half: covered share and mean colour $toned"
awk '{ exit !($1 >= 0.95 && $2 > $3 && $3 > $4) }' <<<"$toned" || fail "the sepia picture is not toned"

# The whole landscape frame of the demo level under its clear weather: full-detail and far terrain
# and the grass around the camera with their statistics lines, solid and in wireframe (without the
# sky, over the weather's fog colour). The day's shadows are off: the projected shadow pass draws the grass of its
# cells itself, outside the grass pass's lines.
"$viewer" --game "$work/game" --level 'data\maps\demo.ssl' --weather 0 --set dsShadows=no --frames 3 \
    --shot "$work/day.png" >"$work/day.txt" 2>&1 ||
    fail "the day picture was not drawn"
for line in "lsFullDetailDips = [1-9][0-9]*" "lsFullDetailTris = [1-9][0-9]*" "lsFullDetailPasses = [1-9]" \
    "lanscapeDips = [0-9]*" "lanscapeTris = [0-9]*" "grass instances = [1-9][0-9]*" "grass dips = [1-9][0-9]*"; do
    grep -qx "$line" "$work/day.txt" || fail "no statistics line $line"
done
coverage=$(python3 "$(dirname "$0")/png_coverage.py" "$work/day.png" 0.5 1.0 8) || fail "the day picture is not read"
awk '{ exit !($1 >= 0.95) }' <<<"$coverage" || fail "the terrain covers too little of the day picture's lower half"
"$viewer" --game "$work/game" --level 'data\maps\demo.ssl' --frames 3 --set lsWireframe=1 --set g_drawSky=no \
    --shot "$work/wire.png" >/dev/null 2>&1 || fail "the wireframe picture was not drawn"
coverage=$(python3 "$(dirname "$0")/png_coverage.py" --background "$work/wire.png" 0.6 1.0 8) ||
    fail "the wireframe picture is not read"
echo "wireframe, lower part: covered share and mean colour $coverage"
awk '{ exit !($1 > 0.02 && $1 < 0.6) }' <<<"$coverage" || fail "the wireframe picture is not mostly background"

# With the shortest view distance the fog band ends at 409.6 units, inside the demo level: with
# the sky left out (the clear colour above) the far band takes the fog colour of the clear
# weather's day, (170, 190, 215).
"$viewer" --game "$work/game" --level 'data\maps\demo.ssl' --frames 3 --set lsViewDistanceDivider=0 --set g_drawSky=no \
    --weather 0 --shot "$work/fog.png" >/dev/null 2>&1 || fail "the fog picture was not drawn"
band=$(python3 "$(dirname "$0")/png_top_band.py" "$work/fog.png" 8) || fail "no terrain band in the fog picture"
echo "fogged far band: first row and mean colour $band"
awk '{ exit !($2 >= 140 && $2 <= 175 && $3 > $2 && $4 > $3) }' <<<"$band" || fail "the far band is not the fog colour"

# The demo level's weathers: the clear day (the picture above) under its clouds, blue along the
# top, and the same weather at night as a saved game restores it: a dark sky with a few bright stars,
# points and not dashes along the top, where the low sky dome is seen at grazing angles.
"$viewer" --game "$work/game" --level 'data\maps\demo.ssl' --weather 0 --daytime 3 --frames 3 \
    --shot "$work/night.png" >"$work/night.txt" 2>&1 || fail "the night picture was not drawn"
day_sky=$(python3 "$(dirname "$0")/png_coverage.py" "$work/day.png" 0.0 0.03 8) || fail "the day picture is not read"
night_sky=$(python3 "$(dirname "$0")/png_coverage.py" "$work/night.png" 0.0 0.03 8) || fail "the night picture is not read"
stars=$(python3 "$(dirname "$0")/png_coverage.py" "$work/night.png" 0.0 0.05 60) || fail "the night picture is not read"
dashes=$(python3 "$(dirname "$0")/png_streaks.py" --across "$work/night.png" 0.0 0.08 2) || fail "the night picture is not read"
echo "sky along the top: day $day_sky, night $night_sky, stars $stars, stars smeared into dashes $dashes"
awk '{ exit !($1 >= 0.95 && $4 > $3 && $3 > $2) }' <<<"$day_sky" || fail "the day sky is not blue along the top"
awk '{ exit !($1 < 0.5) }' <<<"$night_sky" || fail "the night sky is not dark"
awk '{ exit !($1 > 0.001 && $1 < 0.05) }' <<<"$stars" || fail "no stars in the night sky"
[[ $dashes -eq 0 ]] || fail "$dashes stars smeared into dashes"
for lines in "$work/day.txt" "$work/night.txt"; do
    grep -q "Error:WeatherManager\|Error: no valid weathers\|Error: There are no active weather" "$lines" &&
        fail "the demo level's weather did not load ($lines)"
done

# Rain and the thunderstorm: after a second their streaks fall through the sky along the top,
# where the clear day has none; both name their effects and the rain sound as prefabs of the
# level's world, found in the servers.
for weather in 2 3; do
    "$viewer" --game "$work/game" --level 'data\maps\demo.ssl' --weather $weather --frames 30 \
        --shot "$work/weather$weather.png" >"$work/weather$weather.txt" 2>&1 || fail "the picture of weather $weather was not drawn"
    streaks=$(python3 "$(dirname "$0")/png_streaks.py" "$work/weather$weather.png" 0.0 0.15 3) ||
        fail "the picture of weather $weather is not read"
    echo "weather $weather: $streaks streaks of rain along the top"
    [[ $streaks -ge 20 ]] || fail "no rain falls in weather $weather"
    grep -q "Cant find server item\|failed for node" "$work/weather$weather.txt" && fail "an effect of weather $weather is missing"
done
clear_streaks=$(python3 "$(dirname "$0")/png_streaks.py" "$work/day.png" 0.0 0.15 3) || fail "the day picture is not read"
[[ $clear_streaks -eq 0 ]] || fail "$clear_streaks streaks in the clear day's sky"

# One model of the level on its own: the rover walking under the clear day's sun over the plain
# background, (128, 152, 176) along the top; the darker rover hides a part of the middle band.
"$viewer" --game "$work/game" --level 'data\maps\demo.ssl' --weather 0 --model data/models/demo/rover.sam \
    --anim MOVE1 --frames 10 --shot "$work/rover.png" >"$work/rover.txt" 2>&1 || fail "the rover picture was not drawn"
grep -qx "wholeModelMeshes = [1-9][0-9]*" "$work/rover.txt" || fail "no rover meshes drawn"
top=$(python3 "$(dirname "$0")/png_coverage.py" "$work/rover.png" 0.0 0.1 8) || fail "the rover picture is not read"
middle=$(python3 "$(dirname "$0")/png_coverage.py" "$work/rover.png" 0.3 0.7 170) || fail "the rover picture is not read"
echo "rover: background along the top $top, brighter than the rover in the middle $middle"
awk '{ exit !($1 == 1 && $2 == 128 && $3 == 152 && $4 == 176) }' <<<"$top" || fail "the rover's background is not plain"
awk '{ exit !($1 > 0.4 && $1 < 0.95) }' <<<"$middle" || fail "the rover does not show in the middle of the picture"
"$viewer" --game "$work/game" --level 'data\maps\demo.ssl' --model data/models/demo/nothing.sam --frames 1 \
    >"$work/nomodel.txt" 2>&1
status=$?
[[ $status -eq 1 ]] || fail "exit status $status for a model the level does not have"
grep -qF "has no item of the model data/models/demo/nothing.sam" "$work/nomodel.txt" || fail "no line for the missing model"

# The hauler's cabin in its first paint, and wearing a custom skin: through the trade mask the
# front shows a red stripe over green and blue ones where the paint is brown; the war mask of a
# model without masks, and a broken flag value, fail the run.
cabin=data/models/vehicles/hauler/cabin.sam
"$viewer" --game "$work/game" --level 'data\maps\demo.ssl' --weather 0 --daytime 1 --model $cabin --frames 3 \
    --shot "$work/cabin.png" >"$work/cabin.txt" 2>&1 || fail "the cabin picture was not drawn"
"$viewer" --game "$work/game" --level 'data\maps\demo.ssl' --weather 0 --daytime 1 --model $cabin --frames 3 \
    --custom-skin 0,0,ffff0000,ff00ff00,ff0000ff --shot "$work/skin.png" >"$work/skin.txt" 2>&1 ||
    fail "the custom skin picture was not drawn"
paint=$(python3 "$(dirname "$0")/png_coverage.py" --background "$work/cabin.png" 0.55 0.75 8 0.45 0.65) ||
    fail "the cabin picture is not read"
lower=$(python3 "$(dirname "$0")/png_coverage.py" --background "$work/skin.png" 0.55 0.75 8 0.45 0.65) ||
    fail "the custom skin picture is not read"
upper=$(python3 "$(dirname "$0")/png_coverage.py" --background "$work/skin.png" 0.35 0.45 8 0.45 0.65) ||
    fail "the custom skin picture is not read"
echo "cabin: paint $paint, custom skin below $lower, above $upper"
awk '{ exit !($2 > $3 && $3 > $4) }' <<<"$paint" || fail "the cabin's first paint is not brown"
awk '{ exit !($3 > $2) }' <<<"$lower" || fail "the custom skin shows no green and blue stripes"
awk '{ exit !($2 > 3 * $3 && $2 > 3 * $4) }' <<<"$upper" || fail "the custom skin shows no red stripe"
"$viewer" --game "$work/game" --level 'data\maps\demo.ssl' --model data/models/demo/rover.sam \
    --custom-skin 0,1,ffff0000,ff00ff00,ff0000ff --frames 1 >"$work/noskin.txt" 2>&1
[[ $? -eq 1 ]] || fail "a custom skin on a model without masks did not fail"
grep -qF "the model has no mask materials" "$work/noskin.txt" || fail "no line for the model without masks"
"$viewer" --model $cabin --custom-skin 0,0,red,green >"$work/badskin.txt" 2>&1
[[ $? -ne 0 ]] && grep -qF "bad value for --custom-skin" "$work/badskin.txt" || fail "a broken --custom-skin was taken"

# The demo lake under the clear day from the first drawn frame on: at the best water quality and at
# quality 1 the middle of the lake is blue, where the dry lake bed shows its yellow sand, no pixel
# of the bed or the shore clipped to a full channel; with g_showReflRefrMaps the reflection target
# in the top-left corner holds the mirrored sky.
for quality in 3 1; do
    "$viewer" --game "$work/game" --level 'data\maps\demo.ssl' --weather 0 --frames 1 --set r_waterQuality=$quality \
        --shot "$work/lake$quality.png" >"$work/lake$quality.txt" 2>&1 || fail "the lake picture at quality $quality was not drawn"
    lake=$(python3 "$(dirname "$0")/png_coverage.py" "$work/lake$quality.png" 0.32 0.44 8 0.3 0.7) ||
        fail "the lake picture at quality $quality is not read"
    echo "lake at water quality $quality: covered share and mean colour $lake"
    # Before the water shows, the bare bed or the dark disc of the deep water's refraction does.
    awk '{ exit !($4 > $3 && $3 > $2 && $4 > 130) }' <<<"$lake" || fail "the lake is not blue at water quality $quality"
    grep -qx "waterTris = [1-9][0-9]*" "$work/lake$quality.txt" || fail "no water triangles at quality $quality"
done
"$viewer" --game "$work/game" --level 'data\maps\demo.ssl' --weather 0 --frames 6 --set g_drawWater=no \
    --shot "$work/dry.png" >/dev/null 2>&1 || fail "the dry lake picture was not drawn"
bed=$(python3 "$(dirname "$0")/png_coverage.py" "$work/dry.png" 0.32 0.44 8 0.3 0.7) || fail "the dry lake picture is not read"
echo "dry lake bed: covered share and mean colour $bed"
awk '{ exit !($2 > $4) }' <<<"$bed" || fail "the dry lake bed is not sand"
clipped=$(python3 "$(dirname "$0")/png_saturated.py" "$work/dry.png" 0.26 0.5 250 0.15 0.85) ||
    fail "the dry lake picture is not read"
echo "lake bed and shore: share of clipped pixels $clipped"
awk '{ exit !($1 == 0) }' <<<"$clipped" || fail "the sand of the lake bed or shore clips"
"$viewer" --game "$work/game" --level 'data\maps\demo.ssl' --weather 0 --frames 6 --set g_showReflRefrMaps=1 \
    --shot "$work/targets.png" >/dev/null 2>&1 || fail "the picture of the water targets was not drawn"
mirror=$(python3 "$(dirname "$0")/png_coverage.py" "$work/targets.png" 0.02 0.3 8 0.01 0.24) ||
    fail "the picture of the water targets is not read"
echo "reflection target: covered share and mean colour $mirror"
awk '{ exit !($1 >= 0.95 && $4 > $2) }' <<<"$mirror" || fail "the reflection target does not hold the sky"

# The demo level's road from above the lake's northern shore under the clear day (the level's own
# choice of weather tints the band): the twelve pieces in view (64 triangles each) lie across the
# brown dirt strip from one side of the picture to the other as a grey band darker than the dirt,
# which without roads shows.
road_view=(--game "$work/game" --level 'data\maps\demo.ssl' --weather 0 --camera 256,110,300,0,0.7 --frames 3)
"$viewer" "${road_view[@]}" --shot "$work/road.png" >"$work/road.txt" 2>&1 || fail "the road picture was not drawn"
grep -qx "# road tris = 768" "$work/road.txt" || fail "the road pieces were not drawn"
"$viewer" "${road_view[@]}" --set g_drawRoads=no --shot "$work/noroad.png" >"$work/noroad.txt" 2>&1 ||
    fail "the picture without roads was not drawn"
grep -q "# road tris" "$work/noroad.txt" && fail "roads drawn with g_drawRoads off"
road=$(python3 "$(dirname "$0")/png_coverage.py" "$work/road.png" 0.45 0.49 8) || fail "the road picture is not read"
dirt=$(python3 "$(dirname "$0")/png_coverage.py" "$work/noroad.png" 0.45 0.49 8) || fail "the dirt picture is not read"
echo "road band: with roads $road, without $dirt"
awk '{ exit !($2 - $4 < 15) }' <<<"$road" || fail "the road band is not grey"
awk '{ exit !($2 > $4 + 15) }' <<<"$dirt" || fail "the band without roads is not the brown dirt"
awk -v dirt_red="$(awk '{ print $2 }' <<<"$dirt")" '{ exit !($2 + 15 < dirt_red) }' <<<"$road" ||
    fail "the road band is not darker than the dirt"

# A camera turned and pitched as a player's is, from the north looking south-west and down: the
# sky along the whole top, the ground in the lower half, no roll.
"$viewer" --game "$work/game" --level 'data\maps\demo.ssl' --weather 0 --camera 256,70,470,2.4,0.35 --frames 3 \
    --shot "$work/turned.png" >/dev/null 2>&1 || fail "the turned camera's picture was not drawn"
turned_sky=$(python3 "$(dirname "$0")/png_coverage.py" "$work/turned.png" 0.0 0.1 8) || fail "the turned picture is not read"
turned_ground=$(python3 "$(dirname "$0")/png_coverage.py" "$work/turned.png" 0.5 1.0 8) ||
    fail "the turned picture is not read"
echo "turned camera: sky along the top $turned_sky, lower half $turned_ground"
awk '{ exit !($4 > $3 && $3 > $2) }' <<<"$turned_sky" || fail "the turned camera does not see the sky along the top"
awk '{ exit !($3 > $4) }' <<<"$turned_ground" || fail "the turned camera does not look down at the ground"

# The demo level's intro camera path, the water left out: at its start the camera on the
# south-western hill faces the lake, whose sandy bed fills the middle band; half-way it flies low
# over the lake bed, which fills the lower part; the path editing mode draws the path over the
# start camera's view. A path the level does not have fails the run.
"$viewer" --game "$work/game" --level 'data\maps\demo.ssl' --path intro@0 --set g_drawWater=no --frames 2 \
    --shot "$work/intro0.png" >/dev/null 2>&1 || fail "the intro path's first picture was not drawn"
"$viewer" --game "$work/game" --level 'data\maps\demo.ssl' --path intro@3.5 --set g_drawWater=no --frames 2 \
    --shot "$work/intro35.png" >/dev/null 2>&1 || fail "the intro path's middle picture was not drawn"
start_band=$(python3 "$(dirname "$0")/png_coverage.py" "$work/intro0.png" 0.45 0.6 8) || fail "the intro picture is not read"
middle_low=$(python3 "$(dirname "$0")/png_coverage.py" "$work/intro35.png" 0.7 1.0 8) || fail "the intro picture is not read"
echo "intro path: lake band at the start $start_band, lower part half-way $middle_low"
awk '{ exit !($1 >= 0.95 && $2 > $4 && $3 > $4) }' <<<"$start_band" || fail "the intro path does not start facing the lake"
awk '{ exit !($1 >= 0.95 && $2 > $3 && $3 > $4) }' <<<"$middle_low" || fail "the intro path is not over the lake bed half-way"
"$viewer" --game "$work/game" --level 'data\maps\demo.ssl' --edit-path intro --frames 2 --shot "$work/edit.png" \
    >/dev/null 2>&1 || fail "the intro path's editing overlay was not drawn"
"$viewer" --game "$work/game" --level 'data\maps\demo.ssl' --path nowhere@1 --frames 1 >"$work/nopath.txt" 2>&1
status=$?
[[ $status -eq 1 ]] || fail "exit status $status for a missing camera path"
grep -q "^worldview: the level has no camera path nowhere$" "$work/nopath.txt" || fail "no line for the missing camera path"

# The live world's debug overlay after the demo level's world: under ai_mouse_debug the pick ray
# through the cursor at (256, 300) marks the terrain it hits with a circle in the flat line state,
# pure yellow (no light, fog or texture on it); with the switch off nothing is drawn there.
overlay=(--game "$work/game" --level 'data\maps\demo.ssl' --debug-overlay 256,300 --frames 2)
"$viewer" "${overlay[@]}" --set ai_mouse_debug=1 --shot "$work/pick.png" >/dev/null 2>&1 ||
    fail "the pick ray picture was not drawn"
"$viewer" "${overlay[@]}" --shot "$work/nopick.png" >/dev/null 2>&1 || fail "the overlay picture was not drawn"
pick=$(python3 "$(dirname "$0")/png_coverage.py" "$work/pick.png" 0.74 0.8 200 0.46 0.54) || fail "the pick picture is not read"
nopick=$(python3 "$(dirname "$0")/png_coverage.py" "$work/nopick.png" 0.74 0.8 200 0.46 0.54) ||
    fail "the overlay picture is not read"
echo "pick ray circle: bright share and mean colour $pick, without the switch $nopick"
awk '{ exit !($1 > 0.005 && $2 >= 250 && $3 >= 250 && $4 <= 5) }' <<<"$pick" || fail "no yellow circle at the pick ray's hit"
awk '{ exit !($1 == 0) }' <<<"$nopick" || fail "the overlay drew with every switch off"

# The navigation map's crosses seen straight down on the demo level's wall, the switch alone
# starting the overlay: pure blue over the wall's cells north and south of its gap and none in
# the gap, where the road crosses; without the switch no cross is drawn.
nav_view=(--game "$work/game" --level 'data\maps\demo.ssl' --camera 330,260,400,0,1.5 --frames 2)
"$viewer" "${nav_view[@]}" --set ai_passmap_debug=1 --shot "$work/passmap.png" >/dev/null 2>&1 ||
    fail "the pass-map picture was not drawn"
"$viewer" "${nav_view[@]}" --shot "$work/nopassmap.png" >/dev/null 2>&1 || fail "the picture without crosses was not drawn"
north=$(python3 "$(dirname "$0")/png_coverage.py" "$work/passmap.png" 0.2 0.48 200 0.465 0.52) ||
    fail "the pass-map picture is not read"
gap=$(python3 "$(dirname "$0")/png_coverage.py" "$work/passmap.png" 0.52 0.66 200 0.465 0.52) ||
    fail "the pass-map picture is not read"
south=$(python3 "$(dirname "$0")/png_coverage.py" "$work/passmap.png" 0.7 0.98 200 0.465 0.52) ||
    fail "the pass-map picture is not read"
plain=$(python3 "$(dirname "$0")/png_coverage.py" "$work/nopassmap.png" 0.2 0.98 200 0.465 0.52) ||
    fail "the picture without crosses is not read"
echo "wall crosses: north of the gap $north, in it $gap, south of it $south, without the switch $plain"
for side in "$north" "$south"; do
    awk '{ exit !($1 > 0.01 && $2 == 0 && $3 == 0 && $4 == 255) }' <<<"$side" || fail "no blue crosses over the wall"
done
awk '{ exit !($1 == 0) }' <<<"$gap" || fail "crosses drawn over the wall's gap"
awk '{ exit !($1 == 0) }' <<<"$plain" || fail "crosses drawn with the switch off"

# The test crate and ball of the game's prototypes placed on the terrain of the demo level: both
# stand in front of the camera, the ball brown and lit; with ai_physicobject_debug the ball's
# sphere collider covers it in one flat colour, its geom's own (which changes from run to run and
# may be near the ball's brown). A prototype that does not exist fails the run.
bodies=(--game "$work/game" --level 'data\maps\demo.ssl' --spawn testCrate@300,80 --spawn testBall@304,80
    --camera 302,36,72,0,0.25 --weather 0 --frames 2)
"$viewer" "${bodies[@]}" --shot "$work/bodies.png" >"$work/bodies.txt" 2>&1 || fail "the bodies picture was not drawn"
grep -q "^worldview: testBall placed at 304.00 [0-9.]* 80.00$" "$work/bodies.txt" || fail "the ball was not placed"
grep -q "Error: invalid ResourceType" "$work/game/worldview.log" &&
    fail "the live world's prototypes were read without the resource types"
"$viewer" "${bodies[@]}" --set ai_physicobject_debug=1 --shot "$work/colliders.png" >/dev/null 2>&1 ||
    fail "the colliders picture was not drawn"
ball=$(python3 "$(dirname "$0")/png_coverage.py" "$work/bodies.png" 0.5 0.65 8 0.62 0.8) || fail "the bodies picture is not read"
ball_flat=$(python3 "$(dirname "$0")/png_flat.py" "$work/bodies.png" 0.5 0.65 0.62 0.8) || fail "the bodies picture is not read"
collider=$(python3 "$(dirname "$0")/png_flat.py" "$work/colliders.png" 0.5 0.65 0.62 0.8) ||
    fail "the colliders picture is not read"
echo "the ball: $ball, its commonest colour $ball_flat, under its collider $collider"
awk '{ exit !($1 >= 0.95 && $2 > $3 && $3 > $4) }' <<<"$ball" || fail "no brown ball in front of the camera"
awk '{ exit !($1 < 0.5) }' <<<"$ball_flat" || fail "the ball is not lit"
awk '{ exit !($1 >= 0.95) }' <<<"$collider" || fail "no collider drawn over the ball"
# The dummy prop, the switchable dummy and the two splinters of the game's prototypes, made by the
# game's record kinds from the demo models.
props=(bollard switchableBollard vehicleSplinter particleSplinter)
spawns=()
for i in "${!props[@]}"; do spawns+=(--spawn "${props[$i]}@$((299 + 2 * i)),80"); done
"$viewer" --game "$work/game" --level 'data\maps\demo.ssl' "${spawns[@]}" --frames 2 >"$work/props.txt" 2>&1 ||
    fail "the dummies and splinters were not placed"
for prop in "${props[@]}"; do
    grep -q "^worldview: $prop placed at " "$work/props.txt" || fail "no $prop placed"
done
# The test hauler, the demo vehicle carrying worldview's test cannon in CABIN_BIG_GUN, seen from
# above: the turret stands turned to the middle of its mount (45 degrees toward the vehicle's
# left), its three olive barrels over the cab's orange roof beside the turret, none straight ahead.
"$viewer" --game "$work/game" --level 'data\maps\demo.ssl' --spawn testHauler@300,80 --camera 300,40,80,0,1.5 \
    --weather 0 --frames 2 --shot "$work/cannon.png" >"$work/cannon.txt" 2>&1 || fail "the test hauler was not drawn"
grep -q "^worldview: testHauler placed at " "$work/cannon.txt" || fail "no test hauler placed"
grep -q "Error" "$work/game/worldview.log" && fail "errors making the test hauler: $(grep Error "$work/game/worldview.log")"
aside=$(python3 "$(dirname "$0")/png_coverage.py" "$work/cannon.png" 0.31 0.33 8 0.40 0.42) ||
    fail "the cannon picture is not read"
ahead=$(python3 "$(dirname "$0")/png_coverage.py" "$work/cannon.png" 0.25 0.30 8 0.48 0.52) ||
    fail "the cannon picture is not read"
echo "beside the turret: $aside, ahead of it: $ahead"
awk '{ exit !($3 > 0.8 * $2) }' <<<"$aside" || fail "no barrels beside the turret"
awk '{ exit !($3 < 0.6 * $2) }' <<<"$ahead" || fail "barrels straight ahead: the turret is not turned to its mount's middle"
"$viewer" --game "$work/game" --level 'data\maps\demo.ssl' --spawn nothing@300,80 --frames 1 >"$work/nobody.txt" 2>&1
status=$?
[[ $status -eq 1 ]] || fail "exit status $status for a prototype the game does not have"
grep -q "^worldview: no object of the prototype nothing can be made$" "$work/nobody.txt" ||
    fail "no line for the missing prototype"

# The demo tower's shadow at sunrise under the clear day, from the start camera, with the
# shadow-map cascade, which the configuration chooses at start-up (a game folder of its own):
# the ground south-west of the tower's foot is darker than with shadows off.
game_copy "$work/shadowgame"
config="$work/shadowgame/data/config.cfg"
if grep -q 'g_shadowMap=' "$config"; then
    sed -i 's/g_shadowMap="[^"]*"/g_shadowMap="true"/' "$config"
else
    sed -i 's/<config/<config g_shadowMap="true"/' "$config"
fi
sun_view=(--game "$work/shadowgame" --level 'data\maps\demo.ssl' --weather 0 --daytime 0 --frames 3)
"$viewer" "${sun_view[@]}" --shot "$work/shadowmaps.png" >"$work/shadowmaps.txt" 2>&1 ||
    fail "the picture with shadow maps was not drawn"
"$viewer" "${sun_view[@]}" --set dsShadows=no --shot "$work/unshadowed.png" >/dev/null 2>&1 ||
    fail "the picture without shadows was not drawn"
shadow=$(python3 "$(dirname "$0")/png_coverage.py" "$work/shadowmaps.png" 0.585 0.65 8 0.78 0.87) ||
    fail "the picture with shadow maps is not read"
lit=$(python3 "$(dirname "$0")/png_coverage.py" "$work/unshadowed.png" 0.585 0.65 8 0.78 0.87) ||
    fail "the picture without shadows is not read"
echo "ground beside the tower: with shadow maps $shadow, without shadows $lit"
awk -v lit_red="$(awk '{ print $2 }' <<<"$lit")" '{ exit !($2 + 10 < lit_red) }' <<<"$shadow" ||
    fail "the tower casts no shadow on the ground"

# The viewer's settings held for their runs only: the saved configuration is as before them.
cmp -s "$work/config.cfg" "$work/game/data/config.cfg" || fail "the viewer's settings were saved in the configuration"

"$viewer" --game "$work/game" --level "$work/nowhere.ssl" --frames 0 >"$work/missing.txt" 2>&1
status=$?
[[ $status -eq 1 ]] || fail "exit status $status for a missing level"
grep -q "^Level file $work/nowhere.ssl not found$" "$work/missing.txt" || fail "no line for the missing level"

[[ $failures -eq 0 ]] && echo "worldview passed"
exit $((failures > 0))
