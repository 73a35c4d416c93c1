#!/usr/bin/env bash
# Checks on the host what ckd32_dll_tests wrote under Wine: usage: openssl_checks.sh <output folder> <ckd32.dll> <objdump>
# Each holderN.txt names the file prefix on its first line and then the expected subject, one
# "OID<TAB>TYPE<TAB>value" line per attribute in the order it must appear.
set -uo pipefail
folder=$1
dll=$2
objdump=$3
failures=0

fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

expect_equal() { # what, expected, actual
  [ "$2" == "$3" ] || fail "$1"$'\n'"  expected: $2"$'\n'"  actual:   $3"
}

# Only the sixteen entry points are exported, by their plain names.
expected_exports=$(printf '%s\n' CkCsr_Create CkCsr_Dispose CkCsr_SetSubjectField CkCsr__genCsrPem \
  CkFileAccess_Create CkFileAccess_Dispose CkFileAccess_WriteEntireTextFile CkPrivateKey_SavePemFile \
  CkPublicKey_Create CkPublicKey_LoadFromString CkPublicKey_SavePemFile CkRsa_Create CkRsa_Dispose \
  CkRsa_ExportPrivateKeyObj CkRsa_GenerateKey CkRsa__exportPublicKey)
exports=$("$objdump" -p "$dll" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' \
  | awk '/^\t\[/ {print $NF}' | sort)
expect_equal "export table of $dll" "$expected_exports" "$exports"

# PEM body lines hold 64 characters, only the last may be shorter.
check_lines() { # file
  awk 'NR > 1 && !/^-----END/ { if (short) bad = 1; if (length($0) > 64) bad = 1; if (length($0) < 64) short = 1 }
       END { exit bad }' <(tr -d '\r' < "$1") || fail "$1: PEM lines not of 64 characters"
}

first_line() { head -n1 "$1" | tr -d '\r'; }

shopt -s nullglob
holders=("$folder"/holder*.txt)
[ ${#holders[@]} -eq 6 ] || fail "expected the files of six holder types, found ${#holders[@]}"

for expected in "${holders[@]}"; do
  prefix=$(head -n1 "$expected")
  csr="$folder/${prefix}_csr_key.txt"
  private="$folder/${prefix}_private_key.txt"
  public="$folder/${prefix}_publick_key.txt"
  name=$(basename "$expected" .txt)
  for f in "$csr" "$private" "$public"; do [ -s "$f" ] || fail "$name: $f missing"; done
  [ -s "$csr" ] && [ -s "$private" ] && [ -s "$public" ] || continue

  [ "$(head -c3 "$csr" | od -An -tx1 | tr -d ' ')" != "efbbbf" ] || fail "$name: the request starts with a byte-order mark"
  expect_equal "$name: request armour" "-----BEGIN CERTIFICATE REQUEST-----" "$(first_line "$csr")"
  expect_equal "$name: private key armour" "-----BEGIN PRIVATE KEY-----" "$(first_line "$private")"
  expect_equal "$name: public key armour" "-----BEGIN PUBLIC KEY-----" "$(first_line "$public")"
  for f in "$csr" "$private" "$public"; do check_lines "$f"; done

  openssl req -in "$csr" -noout -verify >/dev/null 2>&1 || fail "$name: request signature does not verify"
  text=$(openssl req -in "$csr" -noout -text -nameopt multiline,-esc_msb,utf8,show_type,oid)
  # multiline escapes every byte above 127 unless -esc_msb: without it the Persian text shows as \XX.
  subject=$(sed -n '/^ *Subject:$/,/^ *Subject Public Key Info:/p' <<<"$text" | sed '1d;$d' \
    | sed -E 's/^ *([0-9.]+) *= *([A-Z0-9]+):(.*)$/\1\t\2\t\3/')
  expect_equal "$name: subject" "$(tail -n +2 "$expected")" "$subject"
  grep -q 'Signature Algorithm: sha256WithRSAEncryption' <<<"$text" || fail "$name: not signed with sha256WithRSAEncryption"
  grep -q 'Version: 1 (0x0)' <<<"$text" || fail "$name: request version is not 0"
  grep -q 'Attributes:' <<<"$text" || fail "$name: no attribute set"

  openssl pkey -in "$private" -check -noout >/dev/null 2>&1 || fail "$name: private key check failed"
  bits=$(openssl pkey -in "$private" -noout -text | head -n1)
  expect_equal "$name: key size" "Private-Key: (2048 bit, 2 primes)" "$bits"
  exponent=$(openssl pkey -in "$private" -noout -text | grep '^publicExponent')
  expect_equal "$name: public exponent" "publicExponent: 65537 (0x10001)" "$exponent"
  modulus=$(openssl rsa -in "$private" -noout -modulus 2>/dev/null)
  expect_equal "$name: modulus of the public key file" "$modulus" "$(openssl rsa -pubin -in "$public" -noout -modulus 2>/dev/null)"
  expect_equal "$name: modulus of the request" "$modulus" "$(openssl req -in "$csr" -noout -modulus 2>/dev/null)"
done

# One key in both public forms.
modulus=$(openssl rsa -in "$folder/forms_private_key.txt" -noout -modulus 2>/dev/null)
[ -n "$modulus" ] || fail "forms: private key unreadable"
expect_equal "forms: SubjectPublicKeyInfo modulus" "$modulus" \
  "$(openssl rsa -pubin -in "$folder/forms_public_key.txt" -noout -modulus 2>/dev/null)"
expect_equal "forms: PKCS#1 public key modulus" "$modulus" \
  "$(openssl rsa -RSAPublicKey_in -in "$folder/forms_rsa_public_key.txt" -noout -modulus 2>/dev/null)"

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "all OpenSSL checks passed for ${#holders[@]} holder types"
