#!/bin/sh
# Test certificates for the TLS cases, made fresh in folder $1:
#   ca.pem           the test CA the client is told to trust
#   good.pem/.key    localhost and 127.0.0.1, signed by the CA
#   wrong.pem/.key   another name only, signed by the CA
#   expired.pem/.key localhost, signed by the CA, valid only in 2020
#   stranger.pem/.key localhost, signed by a CA the client does not know
set -eu
cd "$1"
key() { openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:prime256v1 -out "$1" 2>/dev/null; }
ca() {
  key "$1.key"
  openssl req -x509 -new -key "$1.key" -out "$1.pem" -subj "/CN=$1 test root" -days 2 \
    -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign
}
ca ca
ca otherca
mkdir -p db
: > db/index.txt
echo 01 > db/serial
cat > ca.cnf <<'CNF'
[ca]
default_ca = test_ca
[test_ca]
database = db/index.txt
new_certs_dir = db
serial = db/serial
default_md = sha256
policy = any_name
unique_subject = no
copy_extensions = none
[any_name]
commonName = supplied
CNF
# leaf NAME SAN ISSUER [START END]
leaf() {
  key "$1.key"
  openssl req -new -key "$1.key" -out "$1.csr" -subj "/CN=$1"
  printf 'subjectAltName=%s\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' "$2" > "$1.ext"
  if [ $# -ge 5 ]; then dates="-startdate $4 -enddate $5"; else dates="-days 2"; fi
  # shellcheck disable=SC2086
  openssl ca -batch -notext -config ca.cnf -cert "$3.pem" -keyfile "$3.key" -in "$1.csr" \
    -out "$1.pem" -extfile "$1.ext" $dates 2>/dev/null
}
leaf good "DNS:localhost,IP:127.0.0.1" ca
leaf wrong "DNS:wrong.example" ca
leaf expired "DNS:localhost,IP:127.0.0.1" ca 20200101000000Z 20200201000000Z
leaf stranger "DNS:localhost,IP:127.0.0.1" otherca
