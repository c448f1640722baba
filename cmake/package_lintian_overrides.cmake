# Run by cpack once the package's files are staged
# (CPACK_PRE_BUILD_SCRIPTS): puts the lintian overrides into the package
# alone. They speak to lintian of this package; an install under
# $HOME/.local or /usr/local is no package and has no use for them.
# The staging directory is named whole: DESTDIR is not added to it.
set(overrides_dir
    ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/share/lintian/overrides)
file(MAKE_DIRECTORY ${overrides_dir})
file(COPY_FILE ${CPACK_DECKTAG_LINTIAN_OVERRIDES} ${overrides_dir}/decktag)
file(CHMOD ${overrides_dir}/decktag
     PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
