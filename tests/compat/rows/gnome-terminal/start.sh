#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs inside the run's own D-Bus session: gives GNOME Terminal's default profile
# the font, the size and the theme's colours (dconf keeps them under the run's
# $HOME), then opens a window with the command and stays until it ends.
#
# Usage: start.sh FONT FORE BACK COMMAND...
font=$1 fore=$2 back=$3
shift 3
profile=org.gnome.Terminal.Legacy.Profile:/org/gnome/terminal/legacy/profiles:/:b1dcc9dd-5262-4d8d-a863-c897e6d979b9/
gsettings set org.gnome.Terminal.Legacy.Settings default-show-menubar false
gsettings set org.gnome.Terminal.Legacy.Settings confirm-close false
gsettings set "$profile" use-system-font false
gsettings set "$profile" font "$font"
gsettings set "$profile" use-theme-colors false
gsettings set "$profile" foreground-color "$fore"
gsettings set "$profile" background-color "$back"
gsettings set "$profile" scrollbar-policy never
gsettings set "$profile" default-size-columns 80
gsettings set "$profile" default-size-rows 25
exec gnome-terminal --wait --hide-menubar --geometry=80x25+0+0 -- "$@"
