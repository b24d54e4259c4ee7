#!/usr/bin/env bash
# Makes the certificates the update tests serve https with (run it only to make them anew; the tests use
# the files as they are committed, and need no openssl):
#   ca.pem          the tests' own certificate authority (its key is thrown away)
#   good.pem        127.0.0.1 and localhost, signed by it, valid for a hundred years
#   otherhost.pem   updates.example.org only, signed by it
#   expired.pem     127.0.0.1, signed by it, valid in 2020 only
#   selfsigned.pem  127.0.0.1, signed by itself
# Each server file holds the certificate and its key.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/ca.key" -out ca.pem -days 36500 \
    -subj "/CN=Quellan update tests CA" -addext "basicConstraints=critical,CA:TRUE" \
    -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null

cat >"$work/ca.cnf" <<CNF
[ca]
default_ca = test
[test]
database = $work/index.txt
new_certs_dir = $work
serial = $work/serial
default_md = sha256
policy = any
copy_extensions = copy
unique_subject = no
[any]
commonName = supplied
CNF
: >"$work/index.txt"
echo 1000 >"$work/serial"

# server <file> <common name> <subjectAltName> <start> <end>
server() {
    openssl req -new -newkey rsa:2048 -nodes -keyout "$work/$1.key" -out "$work/$1.csr" -subj "/CN=$2" \
        -addext "subjectAltName=$3" -addext "extendedKeyUsage=serverAuth" 2>/dev/null
    openssl ca -batch -config "$work/ca.cnf" -cert ca.pem -keyfile "$work/ca.key" -in "$work/$1.csr" \
        -out "$work/$1.crt" -startdate "$4" -enddate "$5" -notext 2>/dev/null
    cat "$work/$1.crt" "$work/$1.key" >"$1.pem"
}
server good 127.0.0.1 "IP:127.0.0.1,DNS:localhost" 20200101000000Z 21191231235959Z
server otherhost updates.example.org "DNS:updates.example.org" 20200101000000Z 21191231235959Z
server expired 127.0.0.1 "IP:127.0.0.1,DNS:localhost" 20200101000000Z 20201231235959Z

openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/self.key" -out "$work/self.crt" -days 36500 \
    -subj "/CN=127.0.0.1" -addext "subjectAltName=IP:127.0.0.1,DNS:localhost" 2>/dev/null
cat "$work/self.crt" "$work/self.key" >selfsigned.pem
