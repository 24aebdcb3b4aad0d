-- The printed description of a coded personal datum of the employee:
-- IN_TIPO 10 nationality, 11 disability, 12 colour, 13 schooling, 14 civil
-- state. An empty code, or one that is not a number, counts as -1 and
-- gives the type's default text.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_RETORNA_DESCRICAO (
    IN_CODIGO VARCHAR(10),
    IN_TIPO SMALLINT)
RETURNS (
    OUT_NOME VARCHAR(60))
AS
DECLARE VARIABLE C INTEGER;
BEGIN
    C = -1;
    IF (TRIM(COALESCE(IN_CODIGO, '')) SIMILAR TO '[0-9]{1,9}') THEN
        C = CAST(TRIM(IN_CODIGO) AS INTEGER);

    IF (IN_TIPO = 10) THEN
        OUT_NOME = CASE C
            WHEN 20 THEN 'Naturalizado Brasileiro'
            WHEN 21 THEN 'Argentino'
            WHEN 22 THEN 'Boliviano'
            WHEN 23 THEN 'Chileno'
            WHEN 24 THEN 'Paraguaio'
            WHEN 25 THEN 'Uruguaio'
            WHEN 30 THEN 'Alemão'
            WHEN 31 THEN 'Belga'
            WHEN 32 THEN 'Britânico'
            WHEN 34 THEN 'Canadense'
            WHEN 35 THEN 'Espanhol'
            WHEN 36 THEN 'Norte Americano (EUA)'
            WHEN 37 THEN 'Francês'
            WHEN 38 THEN 'Suiço'
            WHEN 39 THEN 'Italiano'
            WHEN 41 THEN 'Japonês'
            WHEN 42 THEN 'Chinês'
            WHEN 43 THEN 'Coreano'
            WHEN 45 THEN 'Portugues'
            WHEN 48 THEN 'Outros Latino-Americanos'
            WHEN 49 THEN 'Outros Asiáticos'
            WHEN 50 THEN 'Outros'
            ELSE 'Brasileiro' END;
    ELSE IF (IN_TIPO = 11) THEN
        OUT_NOME = CASE C
            WHEN 1 THEN 'Física'
            WHEN 2 THEN 'Auditiva'
            WHEN 3 THEN 'Visual'
            WHEN 4 THEN 'Mental'
            WHEN 5 THEN 'Múltipla'
            WHEN 6 THEN 'Reabilitado'
            ELSE 'Não portador' END;
    ELSE IF (IN_TIPO = 12) THEN
        OUT_NOME = CASE C
            WHEN 1 THEN 'Indigena'
            WHEN 2 THEN 'Branca'
            WHEN 4 THEN 'Preta'
            WHEN 6 THEN 'Amarela'
            WHEN 8 THEN 'Parda'
            ELSE 'Não informado' END;
    ELSE IF (IN_TIPO = 13) THEN
        OUT_NOME = CASE C
            WHEN 2 THEN 'Até o 5º ano incompleto do ensino fundamental'
            WHEN 3 THEN '5º ano completo do ensino fundamental'
            WHEN 4 THEN 'Do 6º ao 9º ano do ensino fundamental'
            WHEN 5 THEN 'Ensino fundamental completo'
            WHEN 6 THEN 'Ensino médio incompleto'
            WHEN 7 THEN 'Ensino médio completo'
            WHEN 8 THEN 'Educação superior incompleta'
            WHEN 9 THEN 'Educação superior completa'
            WHEN 10 THEN 'Mestrado'
            WHEN 11 THEN 'Doutorado'
            ELSE 'Analfabeto' END;
    ELSE IF (IN_TIPO = 14) THEN
        OUT_NOME = CASE C
            WHEN 1 THEN 'Solteiro'
            WHEN 2 THEN 'Casado'
            WHEN 3 THEN 'Viúvo'
            WHEN 4 THEN 'Divorciado'
            WHEN 5 THEN 'Outros'
            WHEN 6 THEN 'Separado'
            ELSE 'Não informado' END;
    ELSE
        OUT_NOME = '';
    SUSPEND;
END^

SET TERM ; ^
