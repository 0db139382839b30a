# The in-play checks of x-field.sh again, in new games, while a catch came before they were
# through (game.sh says why).
in_play_again "${x_in_play:-0}" x_in_play_checks has_message open_field match
