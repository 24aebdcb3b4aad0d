#!/usr/bin/env python3
"""The banks' seed generator (scripts/gera_seed_bancos.py) on copies of the
three files it writes: a list that holds the seed's banks gives the same
files back; a name's control characters go and the rest is written in
WIN1252 (a NUL or an escape in script 105 fails the update of an installed
database); a new bank with a long name goes whole into the seed, cut to 30
characters into script 105 and from that to the whole name in script 112;
a file that is not a list of objects, or that lacks banks the seed has, is
refused and nothing is written."""

import json
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

FONTE = pathlib.Path(__file__).resolve().parent.parent.parent
SCRIPT = FONTE / "scripts" / "gera_seed_bancos.py"
SEED = pathlib.Path("database/seed/bancos.sql")
VERSAO = pathlib.Path("maintenance/scripts_banco/105.sql")
NOMES = pathlib.Path("maintenance/scripts_banco/112.sql")
ARQUIVOS = (SEED, VERSAO, NOMES)
LINHA_SEED = re.compile(r"VALUES \((\d+), '((?:[^']|'')*)', '(\d{3})'\)")


class GeraSeedBancos(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.raiz = pathlib.Path(self.dir.name) / "raiz"
        for f in ARQUIVOS:
            (self.raiz / f).parent.mkdir(parents=True, exist_ok=True)
            shutil.copyfile(FONTE / f, self.raiz / f)
        self.seed = {}
        for linha in (FONTE / SEED).read_text(encoding="utf-8").splitlines():
            m = LINHA_SEED.search(linha)
            if m:
                self.seed[int(m.group(1))] = m.group(2).replace("''", "'")
        self.assertGreater(len(self.seed), 100)

    def tearDown(self):
        self.dir.cleanup()

    def lista(self):
        return [{"COMPE": "%03d" % c, "LongName": n, "ShortName": n} for c, n in sorted(self.seed.items())]

    def roda(self, dados):
        arquivo = pathlib.Path(self.dir.name) / "bancos.json"
        arquivo.write_text(dados if isinstance(dados, str) else json.dumps(dados), encoding="utf-8")
        return subprocess.run([sys.executable, str(SCRIPT), "--raiz", str(self.raiz), str(arquivo)],
                              capture_output=True, text=True)

    def conteudo(self, f):
        return (self.raiz / f).read_bytes()

    def test_lista_com_os_bancos_do_seed_gera_os_mesmos_arquivos(self):
        r = self.roda(self.lista())
        self.assertEqual(r.returncode, 0, r.stderr)
        for f in ARQUIVOS:
            self.assertEqual(self.conteudo(f), (FONTE / f).read_bytes(), f)

    def test_caracteres_de_controle_saem_e_o_resto_vai_em_win1252(self):
        novo = next(c for c in range(1, 1000) if c not in self.seed)
        dados = self.lista() + [
            {"COMPE": "%03d" % novo, "LongName": "Banco\u0000 Novo\u001b\u0007 A\u00e7\u00e3o \u20ac\u017d \u2713",
             "ShortName": None}]
        r = self.roda(dados)
        self.assertEqual(r.returncode, 0, r.stderr)
        # NUL, escape and bell dropped; the euro sign and Z with caron are
        # WIN1252's own; the check mark has no letter: a hyphen.
        esperado = "Banco Novo A\u00e7\u00e3o \u20ac\u017d -"
        for f in (SEED, VERSAO):
            texto = self.conteudo(f).decode("utf-8")
            self.assertIn("%d, '%s', '%03d'" % (novo, esperado, novo), texto)
            self.assertIsNone(re.search(r"[\x00-\x08\x0b\x0c\x0e-\x1f\x7f]", texto))
            texto.encode("cp1252")

    def test_nome_longo_inteiro_no_seed_cortado_no_105_e_trocado_no_112(self):
        novo = next(c for c in range(1, 1000) if c not in self.seed)
        longo = "COOPERATIVA NOVA DE CR\u00c9DITO E INSTITUI\u00e7\u00e3O DE PAGAMENTO DO INTERIOR - NOVA CENTRAL"
        inteiro = "COOPERATIVA NOVA DE CR\u00c9DITO E INSTITUI\u00c7\u00c3O DE PAGAMENTO DO INTERIOR - NOVA CENTRAL"
        curto = "CCC NOVA DE CR\u00c9DITO E INST. DE PAGAMENTO"
        cortado = curto[:30].rstrip()
        r = self.roda(self.lista() + [{"COMPE": "%03d" % novo, "LongName": longo, "ShortName": '"%s"' % curto}])
        self.assertEqual(r.returncode, 0, r.stderr)
        seed = self.conteudo(SEED).decode("utf-8")
        versao = self.conteudo(VERSAO).decode("utf-8")
        nomes = self.conteudo(NOMES).decode("utf-8")
        # the capitals of the whole name mended, the quotes of the short one gone
        self.assertIn("VALUES (%d, '%s', '%03d');" % (novo, inteiro, novo), seed)
        self.assertIn("SELECT %d, '%s', '%03d' FROM" % (novo, cortado, novo), versao)
        self.assertIn("UPDATE FO_BANCOS SET BANNOM = '%s' WHERE BANCOD = %d AND BANNOM = '%s';"
                      % (inteiro, novo, cortado), nomes)
        # the rest of each script as it was
        for f, texto in ((VERSAO, versao), (NOMES, nomes)):
            linhas = [l for l in texto.splitlines()
                      if (" SELECT %d, '" % novo) not in l and (" WHERE BANCOD = %d AND " % novo) not in l]
            self.assertEqual(linhas, (FONTE / f).read_text(encoding="utf-8").splitlines(), f)

    def test_arquivo_que_nao_e_lista_de_objetos_ou_perde_bancos_e_recusado(self):
        sem_um = self.lista()
        perdido = sem_um.pop(0)
        casos = [
            ("objeto", {"COMPE": "001"}, "não é uma lista de objetos"),
            ("elemento que não é objeto", self.lista() + [1], "não é uma lista de objetos"),
            ("nome que não é texto", self.lista()[:-1] + [dict(self.lista()[-1], LongName=7)], "não é um texto"),
            ("lista menor", sem_um, "a lista não tem 1 banco(s) que o seed tem: " + perdido["COMPE"]),
            ("json inválido", "[{", "não foi possível ler"),
        ]
        for nome, dados, motivo in casos:
            with self.subTest(nome):
                r = self.roda(dados)
                self.assertNotEqual(r.returncode, 0)
                self.assertIn(motivo, r.stderr)
                self.assertIn("nada foi gravado", r.stderr)
                self.assertNotIn("Traceback", r.stderr)
                for f in ARQUIVOS:
                    self.assertEqual(self.conteudo(f), (FONTE / f).read_bytes(), f)


if __name__ == "__main__":
    unittest.main()
