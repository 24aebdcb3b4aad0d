-- Schema script 98: the phone columns take a masked mobile number ("(54)
-- 99998-8776", 15 characters): the domain FONE grows from 14 to 20
-- positions (employee, establishment, responsible persons, accountants,
-- unions); the file procedures that read a phone and return it whole are
-- the program's own, applied after the scripts. New databases get the same
-- from the template; it can run on a database that already has it (the
-- domain keeps its 20 positions).
SET SQL DIALECT 3;

ALTER DOMAIN FONE TYPE VARCHAR(20);

