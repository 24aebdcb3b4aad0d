-- Schema script 109: the doubled vacation (75 "MULTA SOBRE FERIAS VENCIDA")
-- and its third (76 "1/3 DE MULTA SOBRE FERIAS VENCIDA") leave the INSS and
-- FGTS bases: the doubling of art. 137 of the CLT is not contribution salary
-- (Lei 8.212/1991 art. 28 § 9 "d", "inclusive o valor correspondente à dobra
-- da remuneração de férias") and what is not contribution salary is not
-- FGTS remuneration either (Lei 8.036/1990 art. 15 § 6). Their IRRF
-- incidence stays: paid during the contract the doubling is taxable income;
-- in a termination no tax is withheld on the vacation anyway.
-- In the model (company 0) and in every company's copy, each column only
-- where it still holds its shipped value (11): an incidence a clerk chose
-- stays hers. It can run again: a row already converted no longer matches.
SET SQL DIALECT 3;

UPDATE FO_EVENTOS_CAD_MODELO SET PROIAP = 0 WHERE PROCOD IN (75, 76) AND PROIAP = 11;
UPDATE FO_EVENTOS_CAD_MODELO SET PROFGT = 0 WHERE PROCOD IN (75, 76) AND PROFGT = 11;
UPDATE FO_EVENTOS SET PROIAP = 0 WHERE PROCOD IN (75, 76) AND PROIAP = 11;
UPDATE FO_EVENTOS SET PROFGT = 0 WHERE PROCOD IN (75, 76) AND PROFGT = 11;

COMMIT;
