#!/usr/bin/env bash
# Installs everything the build, the program and the tests need (Debian 12).
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends \
    build-essential cmake ninja-build pkg-config ccache \
    qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl-dev libqt6sql6-sqlite libsqlite3-dev libqt6sql6-psql \
    qtkeychain-qt6-dev libqt6keychain1 \
    postgresql-15 \
    qt6-qpa-plugins qt6-image-formats-plugins libqt6svg6 qt6-translations-l10n \
    libxlsxwriter-dev libminizip-dev zlib1g-dev libbenchmark-dev \
    python3 python3-openpyxl python3-pil python3-fluids python3-iapws python3-num2words \
    fonts-dejavu-core fonts-liberation2 \
    libreoffice-calc-nogui poppler-utils fonts-crosextra-carlito fontconfig \
    xdg-utils \
    clang libclang-rt-14-dev clang-format \
    mmdebstrap
