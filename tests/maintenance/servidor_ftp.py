#!/usr/bin/python3
"""A private FTP server for the update tests, standing in for the maker's
download server: one virtual user whose folder is `raiz`, passive ports of
the range given, listening on 127.0.0.1 only.

    servidor_ftp.py <raiz> <porta> <passiva_de> <passiva_ate> <usuario> <senha> <controle>

Before each download the server reads the file `controle` (absent or empty:
full speed):
    lento <bytes por segundo>    sends at that rate
    corta <bytes>                closes the data connection after that many bytes
Both may stand on separate lines.
"""
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


def le_controle(caminho):
    modos = {}
    try:
        with open(caminho, encoding="ascii") as f:
            for linha in f:
                partes = linha.split()
                if len(partes) == 2 and partes[1].isdigit():
                    modos[partes[0]] = int(partes[1])
    except OSError:
        pass
    return modos


def main():
    raiz, porta, de, ate, usuario, senha, controle = sys.argv[1:8]

    class Dados(ThrottledDTPHandler):
        def __init__(self, sock, cmd_channel):
            modos = le_controle(controle)
            # Per transfer: the class attributes stay at "no limit".
            self.write_limit = modos.get("lento", 0)
            self.corte = modos.get("corta", 0)
            self.enviados = 0
            super().__init__(sock, cmd_channel)

        def send(self, data):
            if self.corte:
                falta = self.corte - self.enviados
                if falta <= 0:
                    self.close()
                    return 0
                data = data[:falta]
            n = super().send(data)
            self.enviados += n
            return n

    autorizador = DummyAuthorizer()
    autorizador.add_user(usuario, senha, raiz, perm="elr")
    handler = FTPHandler
    handler.authorizer = autorizador
    handler.dtp_handler = Dados
    handler.passive_ports = range(int(de), int(ate) + 1)
    handler.permit_foreign_addresses = False
    handler.banner = "servidor de teste"
    servidor = FTPServer(("127.0.0.1", int(porta)), handler)
    servidor.serve_forever(handle_exit=True)


if __name__ == "__main__":
    os.umask(0o022)
    main()
