# Where the main window and its button stand (app/main_window.cpp): their
# stored layout in pixels at 96 pixels per inch, and the same scaled to a
# density as the program scales it; part of session.sh.

form_left=235 form_top=179 form_width=870 form_height=640
button_left=224 button_top=160 button_width=75 button_height=25

# LENGTH at DPI (96 unless given), rounded to the nearest pixel as the
# program and Windows round it.
scaled() { echo $(( ($1 * ${2:-96} + 48) / 96 )); }

# The main window's place and size, as X,Y,WIDTH,HEIGHT, at DPI.
form_geometry() {
  echo "$(scaled $form_left "${1:-}"),$(scaled $form_top "${1:-}"),$(scaled $form_width "${1:-}"),$(scaled $form_height "${1:-}")"
}

# The button's area as WIDTHxHEIGHT+LEFT+TOP in its window, at DPI.
button_area() {
  echo "$(scaled $button_width "${1:-}")x$(scaled $button_height "${1:-}")+$(scaled $button_left "${1:-}")+$(scaled $button_top "${1:-}")"
}

# The button's centre as "X Y" in its window, at DPI.
button_centre() {
  echo "$(scaled $((button_left + button_width / 2)) "${1:-}") $(scaled $((button_top + button_height / 2)) "${1:-}")"
}

# Clicks the button of the main window WINDOW, at DPI.
click_button() {
  local x y
  read -r x y <<<"$(button_centre "${2:-}")"
  xdotool mousemove --window "$1" "$x" "$y" click --delay 0 1
}
