-- Generators after the seed data: each one stands at the highest key seeded
-- into the tables it feeds, so its next value is a new key. (RESTART WITH n
-- makes the next GEN_ID(x, 1) return n + 1.)
SET SQL DIALECT 3;

-- MUNICIPIOS.CMUCOD 1..5571
ALTER SEQUENCE GEN_CMUCOD RESTART WITH 5571;
-- INSS_MES 1..20, IRRF_MES 1..10
ALTER SEQUENCE GEN_ID_INSS_MES RESTART WITH 20;
ALTER SEQUENCE GEN_ID_IRRF_MES RESTART WITH 10;
-- FO_EVENTOS_CAD_MODELO 1..190: the rubrics registry draws the keys of new
-- model rubrics from the same generator as the company rubrics.
ALTER SEQUENCE GEN_ID_FO_EVENTOS RESTART WITH 190;
-- FO_BANCOS.BANCOD: the COMPE codes of bancos.sql, up to 756
ALTER SEQUENCE GEN_BANCOD RESTART WITH 999;
