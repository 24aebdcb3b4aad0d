-- Chaves estrangeiras das tabelas do sistema.
SET SQL DIALECT 3;

-- Apagar a empresa mantém o endereço na agenda, sem empresa.
ALTER TABLE SI_AGENDA_EMAIL ADD CONSTRAINT FK_SI_AGENDA_EMAIL_1
    FOREIGN KEY (ID_EMPRESA) REFERENCES EMPRESAS (ID_EMPRESA)
    ON UPDATE CASCADE ON DELETE SET NULL;
