#!/usr/bin/env bash
# Builds a small test PKI with openssl in the given folder (created when
# missing): a certification authority and the A1 certificates the eSocial
# component tests need. Nothing here is a real certificate; never use these
# files outside the tests.
#
#   scripts/pki_teste.sh PASTA [SENHA]
#
# Files (PKCS #12 files protected with SENHA, default "1234"):
#   ca.pem, ca.key               the authority "AC ZORV TESTE RFB v1"
#   empregador.pfx               CN "EMPRESA TESTE LTDA:11222333000181" (modern encryption)
#   empregador_legado.pfx        the same certificate and key, legacy encryption (RC2 / 3DES)
#   empregador.pem, titular.key  the certificate and key of the two above
#   empregador_san.pfx           CN "EMPRESA SAN LTDA", CNPJ only in the ICP-Brasil alternative name
#   pessoa_san.pfx               CN "FULANO DE TAL", CPF only in the ICP-Brasil person field
#   digito_errado.pfx            CN "EMPRESA DV LTDA:11222333000180" (wrong check digit)
#   vencido.pfx                  CN "EMPRESA VENCIDA LTDA:11222333000181", valid 2020-01-01 to 2021-01-01
#   somente_certificado.pfx      the employer certificate without its private key
#   servidor.pem, servidor.key   a TLS server certificate for localhost and 127.0.0.1
#   ac_vencida.pem, ac_vencida.key  the authority "AC ZORV VENCIDA", valid 2020-01-01 to 2021-01-01
#   ac_vencida_servidor.pem, .key   a TLS server certificate for localhost signed by that authority
#
# A second, foreign authority that nothing trusts, for the negative TLS tests:
#   estrangeira_ca.pem, estrangeira_ca.key              the authority "AC ESTRANGEIRA TESTE"
#   estrangeira_servidor.pem, estrangeira_servidor.key  a server certificate for localhost and 127.0.0.1
#   estrangeira_cliente.pem, estrangeira_cliente.key    a client certificate "EMPRESA ESTRANGEIRA LTDA:11222333000181"
#   estrangeira_cliente.pfx                             the same, as PKCS #12 with SENHA
set -euo pipefail

if [ $# -lt 1 ]; then
  echo "uso: $0 PASTA [SENHA]" >&2
  exit 2
fi
PASTA=$1
SENHA=${2:-1234}
mkdir -p "$PASTA"
cd "$PASTA"

# Far-off end date, so that a certificate made once (the fixed test key of the
# signed-event fixture) never expires under the tests.
FIM_LONGO=20991231235959Z
INICIO=20240101000000Z

rm -rf ca_db && mkdir ca_db
: > ca_db/index.txt
echo 1000 > ca_db/serial

cat > ca.cnf <<'EOF'
[ ca ]
default_ca = ca_teste

[ ca_teste ]
dir = ./ca_db
database = $dir/index.txt
serial = $dir/serial
new_certs_dir = $dir
default_md = sha256
policy = politica_livre
unique_subject = no
copy_extensions = none
email_in_dn = no

[ politica_livre ]
countryName = optional
organizationName = optional
organizationalUnitName = optional
commonName = supplied

[ req ]
distinguished_name = dn_vazio
prompt = no
[ dn_vazio ]
CN = vazio

[ ext_ca ]
basicConstraints = critical, CA:true
keyUsage = critical, keyCertSign, cRLSign
subjectKeyIdentifier = hash

[ ext_a1 ]
basicConstraints = critical, CA:false
keyUsage = critical, digitalSignature, nonRepudiation, keyEncipherment
extendedKeyUsage = clientAuth, emailProtection
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid

# ICP-Brasil company certificate: 2.16.76.1.3.4 holds the responsible
# person's data, 2.16.76.1.3.2 the responsible's name, 2.16.76.1.3.3 the CNPJ.
[ ext_a1_san ]
basicConstraints = critical, CA:false
keyUsage = critical, digitalSignature, nonRepudiation, keyEncipherment
extendedKeyUsage = clientAuth, emailProtection
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
subjectAltName = @san_pj
[ san_pj ]
otherName.1 = 2.16.76.1.3.4;OCTETSTRING:01011980529982247250000000000000000000000000000000000000
otherName.2 = 2.16.76.1.3.2;OCTETSTRING:FULANO DE TAL
otherName.3 = 2.16.76.1.3.3;OCTETSTRING:11222333000181
otherName.4 = 2.16.76.1.3.7;OCTETSTRING:000000000000
email.1 = contato@empresa-san.teste

# ICP-Brasil person certificate: 2.16.76.1.3.1 is the birth date (ddmmyyyy),
# the CPF, the NIS, the identity card and its issuer.
[ ext_pf_san ]
basicConstraints = critical, CA:false
keyUsage = critical, digitalSignature, nonRepudiation, keyEncipherment
extendedKeyUsage = clientAuth, emailProtection
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
subjectAltName = @san_pf
[ san_pf ]
otherName.1 = 2.16.76.1.3.1;UTF8:0101198052998224725000000000000000000000000000000SSPSP
otherName.2 = 2.16.76.1.3.6;UTF8:000000000000
otherName.3 = 2.16.76.1.3.5;UTF8:0000000000000000000000000000

[ ext_servidor ]
basicConstraints = critical, CA:false
keyUsage = critical, digitalSignature, keyEncipherment
extendedKeyUsage = serverAuth
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
subjectAltName = DNS:localhost, IP:127.0.0.1
EOF

chave() { openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:2048 -out "$1" 2>/dev/null; }

# emitir NOME CHAVE "/subject" EXTENSAO [INICIO FIM]
emitir() {
  local nome=$1 key=$2 subj=$3 ext=$4 ini=${5:-$INICIO} fim=${6:-$FIM_LONGO}
  openssl req -new -config ca.cnf -key "$key" -subj "$subj" -utf8 -out "$nome.csr"
  openssl ca -batch -notext -config ca.cnf -cert ca.pem -keyfile ca.key \
    -startdate "$ini" -enddate "$fim" -extfile ca.cnf -extensions "$ext" \
    -utf8 -in "$nome.csr" -out "$nome.pem" 2>/dev/null
  rm -f "$nome.csr"
}

pfx() {  # pfx NOME CHAVE [opções extras]
  local nome=$1 key=$2
  shift 2
  openssl pkcs12 -export -in "$nome.pem" -inkey "$key" -certfile ca.pem \
    -name "$nome" -passout "pass:$SENHA" "$@" -out "$nome.pfx"
}

chave ca.key
openssl req -new -x509 -config ca.cnf -key ca.key -subj "/C=BR/O=ICP-Brasil/OU=Zorv Teste/CN=AC ZORV TESTE RFB v1" \
  -set_serial 1 -days 36500 -sha256 -extensions ext_ca -out ca.pem

chave titular.key
chave servidor.key

emitir empregador titular.key "/C=BR/O=ICP-Brasil/OU=Certificado PJ A1/CN=EMPRESA TESTE LTDA:11222333000181" ext_a1
pfx empregador titular.key
cp empregador.pem empregador_legado.pem
pfx empregador_legado titular.key -legacy
rm -f empregador_legado.pem

emitir empregador_san titular.key "/C=BR/O=ICP-Brasil/OU=Certificado PJ A1/CN=EMPRESA SAN LTDA" ext_a1_san
pfx empregador_san titular.key

emitir pessoa_san titular.key "/C=BR/O=ICP-Brasil/OU=Certificado PF A1/CN=FULANO DE TAL" ext_pf_san
pfx pessoa_san titular.key

emitir digito_errado titular.key "/C=BR/O=ICP-Brasil/OU=Certificado PJ A1/CN=EMPRESA DV LTDA:11222333000180" ext_a1
pfx digito_errado titular.key

emitir vencido titular.key "/C=BR/O=ICP-Brasil/OU=Certificado PJ A1/CN=EMPRESA VENCIDA LTDA:11222333000181" ext_a1 \
  20200101000000Z 20210101000000Z
pfx vencido titular.key

openssl pkcs12 -export -nokeys -in empregador.pem -name somente_certificado \
  -passout "pass:$SENHA" -out somente_certificado.pfx

emitir servidor servidor.key "/C=BR/O=Zorv Teste/CN=localhost" ext_servidor

rm -f digito_errado.pem empregador_san.pem pessoa_san.pem vencido.pem

# An authority that expired, and a server it signed (itself still valid).
chave ac_vencida.key
openssl req -new -config ca.cnf -key ac_vencida.key -subj "/C=BR/O=Zorv Teste/CN=AC ZORV VENCIDA" -out ac_vencida.csr
openssl ca -batch -selfsign -notext -config ca.cnf -keyfile ac_vencida.key \
  -startdate 20200101000000Z -enddate 20210101000000Z -extfile ca.cnf -extensions ext_ca \
  -in ac_vencida.csr -out ac_vencida.pem 2>/dev/null
chave ac_vencida_servidor.key
openssl req -new -config ca.cnf -key ac_vencida_servidor.key -subj "/C=BR/O=Zorv Teste/CN=localhost" \
  -out ac_vencida_servidor.csr
openssl x509 -req -in ac_vencida_servidor.csr -CA ac_vencida.pem -CAkey ac_vencida.key -set_serial 9 \
  -days 36500 -sha256 -extfile ca.cnf -extensions ext_servidor -out ac_vencida_servidor.pem 2>/dev/null
rm -f ac_vencida.csr ac_vencida_servidor.csr

# The foreign authority signs directly (no database), with the extensions above.
chave estrangeira_ca.key
openssl req -new -x509 -config ca.cnf -key estrangeira_ca.key -subj "/C=BR/O=Estrangeira/CN=AC ESTRANGEIRA TESTE" \
  -set_serial 1 -days 36500 -sha256 -extensions ext_ca -out estrangeira_ca.pem
estrangeira() {  # estrangeira NOME "/subject" EXTENSAO SERIAL
  chave "$1.key"
  openssl req -new -config ca.cnf -key "$1.key" -subj "$2" -utf8 -out "$1.csr"
  openssl x509 -req -in "$1.csr" -CA estrangeira_ca.pem -CAkey estrangeira_ca.key -set_serial "$4" \
    -days 36500 -sha256 -extfile ca.cnf -extensions "$3" -out "$1.pem" 2>/dev/null
  rm -f "$1.csr"
}
estrangeira estrangeira_servidor "/C=BR/O=Estrangeira/CN=localhost" ext_servidor 2
estrangeira estrangeira_cliente "/C=BR/O=Estrangeira/CN=EMPRESA ESTRANGEIRA LTDA:11222333000181" ext_a1 3
openssl pkcs12 -export -in estrangeira_cliente.pem -inkey estrangeira_cliente.key -certfile estrangeira_ca.pem \
  -name estrangeira_cliente -passout "pass:$SENHA" -out estrangeira_cliente.pfx
echo "PKI de teste criada em $(pwd)"
